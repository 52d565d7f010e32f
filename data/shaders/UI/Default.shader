// UI/Default: what canvas graphics draw with unless they bring a material: vertex colour times
// _MainTex (straight alpha) times _Color, alpha blended over everything drawn before. Vertices
// arrive in canvas units; _ObjectToWorld scales them to pixels.
#queue Overlay
#property texture _MainTex white
#property color _Color 1 1 1 1
#blend alpha
#zwrite off
#ztest always
#cull off

#pass
#vertex
out vec4 vColor;
out vec2 vUV;

void main() {
    vColor = inColor * _Color;
    vUV = inUV;
    gl_Position = _MatrixMVP * vec4(inPosition, 1.0);
}

#fragment
in vec4 vColor;
in vec2 vUV;
layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, vUV) * vColor;
}

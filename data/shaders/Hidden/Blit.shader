// Hidden/Blit: copies _MainTex; what Graphics::Blit draws with when given no material.
#queue Overlay
#property texture _MainTex white
#zwrite off
#ztest always
#cull off

#pass
#vertex
out vec2 vUV;

void main() {
    vUV = inUV;
    gl_Position = _MatrixMVP * vec4(inPosition, 1.0);
}

#fragment
in vec2 vUV;
layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = texture(_MainTex, vUV);
}

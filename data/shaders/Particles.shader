// Particles: camera-facing squares, vertex colour times _BaseColor. Without TEXTURED each square
// is a soft round dot; with it, _MainTex. _Additive blends between alpha blending (0) and
// additive light (1) in one pass: the output is premultiplied and its alpha says how much of the
// background is covered.
#queue Transparent
#pragma keywords TEXTURED
#property color _BaseColor 1 1 1 1
#property float _Additive 1
#property texture _MainTex white
#blend premultiplied
#zwrite off
#cull off

#pass
#vertex
out vec4 vColor;
out vec2 vUV;

void main() {
    vColor = inColor * _BaseColor;
    vUV = inUV;
    gl_Position = _MatrixMVP * vec4(inPosition, 1.0);
}

#fragment
in vec4 vColor;
in vec2 vUV;
layout(location = 0) out vec4 fragColor;

void main() {
    vec4 c = vColor;
#ifdef TEXTURED
    c *= texture(_MainTex, vUV);
#else
    vec2 d = vUV * 2.0 - 1.0;
    c.a *= clamp(1.0 - dot(d, d), 0.0, 1.0);
#endif
    fragColor = vec4(c.rgb * c.a, c.a * (1.0 - _Additive));
}

// Sprite: vertex colour times _BaseColor, alpha blended, both sides drawn. Sprites and lines
// carry their colour in their vertices.
#queue Transparent
#property color _BaseColor 1 1 1 1
#blend alpha
#zwrite off
#cull off

#pass
#vertex
out vec4 vColor;

void main() {
    vColor = inColor * _BaseColor;
    gl_Position = _MatrixMVP * vec4(inPosition, 1.0);
}

#fragment
in vec4 vColor;
layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = vColor;
}

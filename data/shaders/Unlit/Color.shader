// Unlit/Color: one flat colour, no light, no fog.
#queue Geometry
#property color _BaseColor 1 1 1 1

#pass
#vertex
void main() {
    gl_Position = _MatrixMVP * vec4(inPosition, 1.0);
}

#fragment
layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = _BaseColor;
}

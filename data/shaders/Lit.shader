// Lit: the world's opaque surfaces. One directional light (lambert with a little wrap so that
// faces turned slightly away keep some shape), ambient light and distance fog, all worked out per
// vertex: the fragment stage only writes the interpolated colour, which keeps software
// rasterisers fast. Flat-faced geometry (voxels) looks the same as with per-pixel lighting.
//
// _EmissionColor is added after lighting, so it glows on the unlit side too. With the keyword
// PALETTE, the base colour is multiplied by _PaletteTex sampled at the mesh's uv (in the vertex
// stage: voxel tiles give every vertex of a quad the same palette column, u = (index + 0.5) / 256).
// Vertex colours multiply the base colour when the mesh has them.
#queue Geometry
#pragma keywords PALETTE
#property color _BaseColor 1 1 1 1
#property color _EmissionColor 0 0 0 0
#property texture _PaletteTex white
#property float _Wrap 0.2

#pass Forward
#vertex
out vec4 vColor;

void main() {
    vec4 world = _ObjectToWorld * vec4(inPosition, 1.0);
    gl_Position = _MatrixVP * world;
    vec3 n = normalize(_NormalMatrix * inNormal);
    float diffuse = max((dot(n, _LightDirection.xyz) + _Wrap) / (1.0 + _Wrap), 0.0);
    vec4 albedo = _BaseColor * inColor;
#ifdef PALETTE
    albedo.rgb *= textureLod(_PaletteTex, inUV, 0.0).rgb;
#endif
    vec3 lit = albedo.rgb * (_AmbientColor.rgb + _LightColor.rgb * diffuse) + _EmissionColor.rgb;

    float fog = 1.0;
    float distance = length(world.xyz - _WorldSpaceCameraPos.xyz);
    if (_FogParams.w == 1.0) {
        fog = clamp((_FogParams.y - distance) / max(_FogParams.y - _FogParams.x, 1e-4), 0.0, 1.0);
    } else if (_FogParams.w == 2.0) {
        fog = exp(-_FogParams.z * distance);
    } else if (_FogParams.w == 3.0) {
        float f = _FogParams.z * distance;
        fog = exp(-f * f);
    }
    vColor = vec4(mix(_FogColor.rgb, lit, fog), albedo.a);
}

#fragment
in vec4 vColor;
layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = vColor;
}

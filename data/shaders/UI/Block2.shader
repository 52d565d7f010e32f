// UI/Block2: a procedural rounded rectangle drawn as up to ten layers, one per numbered slot,
// slot 0 at the bottom, each composited over the ones below with premultiplied alpha and the
// whole times the vertex colour's alpha. Slot k is drawn when LAYER_k is on; its ten values
// _LayerValuesk start with the layer's type code, its texture is _LayerTexturek:
//   0 solid colour     r, g, b, a
//   1 gradient colour  form, position x, y, size x, y, angle in turns      (texture: the lookup)
//   2 image            width, height (canvas units), position x, y, blur radius, quality, directions
//   3 border           width, r, g, b, a
//   4 gradient border  width, form, position x, y, size x, y, angle in turns (texture: the lookup)
//   5 shadow           inset, r, g, b, a, offset x, y, blur, spread
// Gradient forms: 0 linear, 1 radial, 2 diamond, 3 angular. Positions are fractions of the block,
// 0.5 the middle; an image's position is also its anchor. Gradient lookups are 1 x N textures
// whose texel i holds the gradient at i / N.
//
// The shape is a rounded rectangle as a signed distance, _CornersRadius per corner (x top-right,
// y bottom-right, z top-left, w bottom-left), each clamped to half the shorter side, soft over one
// real screen pixel (from the derivatives of the position, so any canvas scale or rotation).
// Fills and inset shadows lie inside the shape, borders in a ring inside its edge, outer shadows
// only outside it. A shadow is the rounded shape grown by its spread, moved by its offset and
// blurred by a Gaussian in closed form. Its blur is the width of the whole soft edge (six
// deviations): an outer shadow fades out within the half of it that the block's expansion adds. The second texture coordinates
// carry each corner's outward direction: the vertex stage pushes the quad out by _Expansion.
// An image slot draws its texture as given; a blurred image arrives as the copy pass 1 made.
//
// Pass 1 (Blur) is one direction of a separable Gaussian, run once per blurred copy, not per
// frame: _MainTex sampled at 2r + 1 taps _BlurStep.xy apart (r = _BlurStep.z), weighted by the
// first column of the kernel quadrant in _GaussianKernel (index i * (r + 1) for offset +-i),
// renormalised over the taps. _BlurStep.w 0: the source has straight alpha and the result stays
// premultiplied (the pass across); 1: the source is premultiplied and the result straight again.
#queue Transparent
#pragma keywords LAYER_0 LAYER_1 LAYER_2 LAYER_3 LAYER_4 LAYER_5 LAYER_6 LAYER_7 LAYER_8 LAYER_9
#property vector _CornersRadius 0 0 0 0
#property vector _Size 100 100 0 0
#property vector _Expansion 0 0 0 0
#property float[11] _LayerValues0
#property texture _LayerTexture0 white
#property float[11] _LayerValues1
#property texture _LayerTexture1 white
#property float[11] _LayerValues2
#property texture _LayerTexture2 white
#property float[11] _LayerValues3
#property texture _LayerTexture3 white
#property float[11] _LayerValues4
#property texture _LayerTexture4 white
#property float[11] _LayerValues5
#property texture _LayerTexture5 white
#property float[11] _LayerValues6
#property texture _LayerTexture6 white
#property float[11] _LayerValues7
#property texture _LayerTexture7 white
#property float[11] _LayerValues8
#property texture _LayerTexture8 white
#property float[11] _LayerValues9
#property texture _LayerTexture9 white
#property texture _MainTex white
#property vector[91] _GaussianKernel
#property vector _BlurStep 0 0 0 0
// Variants per layer type, gradient form and shadow side (values 0, 1 and 2): a layer runs the
// code of its own kind only.
#pragma specialize 0..5 Layer0Kind=_LayerValues0[0] Layer1Kind=_LayerValues1[0] Layer2Kind=_LayerValues2[0] Layer3Kind=_LayerValues3[0] Layer4Kind=_LayerValues4[0] Layer5Kind=_LayerValues5[0] Layer6Kind=_LayerValues6[0] Layer7Kind=_LayerValues7[0] Layer8Kind=_LayerValues8[0] Layer9Kind=_LayerValues9[0]
#pragma specialize 0..3 Layer0Form=_LayerValues0[1] Layer1Form=_LayerValues1[1] Layer2Form=_LayerValues2[1] Layer3Form=_LayerValues3[1] Layer4Form=_LayerValues4[1] Layer5Form=_LayerValues5[1] Layer6Form=_LayerValues6[1] Layer7Form=_LayerValues7[1] Layer8Form=_LayerValues8[1] Layer9Form=_LayerValues9[1]
#pragma specialize 0..3 Layer0BorderForm=_LayerValues0[2] Layer1BorderForm=_LayerValues1[2] Layer2BorderForm=_LayerValues2[2] Layer3BorderForm=_LayerValues3[2] Layer4BorderForm=_LayerValues4[2] Layer5BorderForm=_LayerValues5[2] Layer6BorderForm=_LayerValues6[2] Layer7BorderForm=_LayerValues7[2] Layer8BorderForm=_LayerValues8[2] Layer9BorderForm=_LayerValues9[2]
#blend premultiplied
#zwrite off
#ztest always
#cull off

#pass Block2
#vertex
out vec2 vPos;
out float vAlpha;

void main() {
    // One more canvas unit outwards keeps the outer half of the edge's softening on screen.
    vec2 push = inUV2.xy * _Expansion.xy + (inUV * 2.0 - 1.0);
    vPos = (inUV - 0.5) * _Size.xy + push;
    vAlpha = inColor.a;
    gl_Position = _MatrixMVP * vec4(inPosition.xy + push, inPosition.z, 1.0);
}

#fragment
in vec2 vPos;
in float vAlpha;
layout(location = 0) out vec4 fragColor;

const float TwoPi = 6.2831853;
const int ShadowRows = 5;
const float ShadowWindow = 2.5;

struct Frame {
    vec2 p;       // from the block's centre, canvas units
    vec2 b;       // half the block's size
    vec4 radii;   // clamped
    float pixel;  // one screen pixel in canvas units
    float d;      // signed distance to the edge
    float cover;  // coverage of the shape
};

vec4 Premultiply(vec4 c) { return vec4(c.rgb * c.a, c.a); }
vec4 Over(vec4 top, vec4 bottom) { return top + bottom * (1.0 - top.a); }

float RoundedBoxDistance(vec2 p, vec2 b, vec4 r) {
    float radius = p.x > 0.0 ? (p.y > 0.0 ? r.x : r.y) : (p.y > 0.0 ? r.z : r.w);
    vec2 q = abs(p) - b + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

float Coverage(float d, float pixel) { return clamp(0.5 - d / pixel, 0.0, 1.0); }

// The normal distribution's cumulative mass below x standard deviations: an odd polynomial,
// fitted to it within 4e-4 up to 3.68 deviations, where it has reached its limits (no exp, no
// division).
vec2 Phi(vec2 x) {
    vec2 c = clamp(x, -3.676955, 3.676955);
    vec2 s = c * c;
    return 0.5 + c * (0.398048254 + s * (-0.064361531 + s * (0.00848965007 + s * (-0.000717633545 +
                 s * (3.39405377e-05 - s * 6.73734098e-07)))));
}

// A rounded box of half size b and corner radii r convolved with a Gaussian of deviation sigma,
// at p: exact along x; along y summed over ShadowRows bands of the window p.y +- ShadowWindow
// sigma, each row weighted by the Gaussian's mass in its band.
float BlurredRoundedBox(vec2 p, vec2 b, vec4 r, float sigma) {
    float inv = 1.0 / sigma;
    float lo = max(-b.y, p.y - ShadowWindow * sigma);
    float hi = min(b.y, p.y + ShadowWindow * sigma);
    if (hi <= lo) return 0.0;
    float band = (hi - lo) / float(ShadowRows);
    float below = Phi(vec2((-b.y - p.y) * inv)).x;
    float value = 0.0;
    for (int i = 0; i < ShadowRows; ++i) {
        float y = lo + (float(i) + 0.5) * band;
        float top = i == ShadowRows - 1 ? b.y : lo + float(i + 1) * band;
        float upto = Phi(vec2((top - p.y) * inv)).x;
        vec2 rr = y > 0.0 ? r.zx : r.wy;  // left and right corner of this half
        vec2 into = max(abs(y) - (b.y - rr), 0.0);
        vec2 reach = b.x - rr + sqrt(max(rr * rr - into * into, 0.0));
        vec2 across = Phi((vec2(reach.y, -reach.x) - p.x) * inv);
        value += (upto - below) * (across.x - across.y);
        below = upto;
    }
    return value;
}

vec4 Gradient(int form, vec2 position, vec2 extent, float angle, sampler2D lookup, vec4 texelSize, Frame f) {
    vec2 size = 2.0 * f.b;
    vec2 u = (f.p - (position - 0.5) * size) / max(extent * size, vec2(1e-4));
    float a = angle * TwoPi;
    vec2 e = vec2(cos(a), sin(a));
    float t;
    if (form == 0) t = 0.5 + 0.5 * dot(u, e);
    else if (form == 1) t = length(u);
    else if (form == 2) t = abs(dot(u, e)) + abs(dot(u, vec2(-e.y, e.x)));
    // atan(0, 0) is undefined; the centre takes the angle's own colour.
    else t = fract(atan(u.y, u.x == 0.0 && u.y == 0.0 ? 1.0 : u.x) / TwoPi - angle);
    float v = clamp(t, 0.0, 1.0 - texelSize.y) + 0.5 * texelSize.y;
    return textureLod(lookup, vec2(0.5, v), 0.0);
}

float Ring(float width, Frame f) { return f.cover - Coverage(f.d + max(width, 0.0), f.pixel); }

// kind, form and borderForm are the layer's values 0, 1 and 2, constants in most variants.
vec4 LayerColor(float kind, float form, float borderForm, float v[11], sampler2D tex, vec4 texelSize, Frame f) {
    int type = int(kind + 0.5);
    if (type == 0) return Premultiply(vec4(v[1], v[2], v[3], v[4])) * f.cover;
    if (type == 1)
        return Premultiply(Gradient(int(form + 0.5), vec2(v[2], v[3]), vec2(v[4], v[5]), v[6], tex, texelSize, f)) * f.cover;
    if (type == 2) {
        vec2 shown = max(vec2(v[1], v[2]), vec2(1e-4));
        vec2 anchor = vec2(v[3], v[4]);
        vec2 uv = (f.p - (anchor - 0.5) * 2.0 * f.b) / shown + anchor;
        vec2 inside = clamp((0.5 - abs(uv - 0.5)) * shown / f.pixel + 0.5, 0.0, 1.0);
        return Premultiply(texture(tex, uv)) * (inside.x * inside.y * f.cover);
    }
    if (type == 3) return Premultiply(vec4(v[2], v[3], v[4], v[5])) * Ring(v[1], f);
    if (type == 4)
        return Premultiply(Gradient(int(borderForm + 0.5), vec2(v[3], v[4]), vec2(v[5], v[6]), v[7], tex, texelSize, f)) * Ring(v[1], f);
    if (type == 5) {
        vec4 shadow = Premultiply(vec4(v[2], v[3], v[4], v[5]));
        vec2 at = f.p - vec2(v[6], v[7]);
        float sigma = max(v[8] / 6.0, 0.4 * f.pixel);
        float spread = v[9];
        if (form > 0.5) {
            vec2 hole = max(f.b - spread, 0.0);
            vec4 holeRadii = clamp(f.radii - spread, 0.0, min(hole.x, hole.y));
            return shadow * ((1.0 - BlurredRoundedBox(at, hole, holeRadii, sigma)) * f.cover);
        }
        vec2 grown = max(f.b + spread, 0.0);
        vec4 grownRadii = clamp(f.radii + spread, 0.0, min(grown.x, grown.y));
        return shadow * (BlurredRoundedBox(at, grown, grownRadii, sigma) * (1.0 - f.cover));
    }
    return vec4(0.0);
}

void main() {
    Frame f;
    f.p = vPos;
    f.b = 0.5 * _Size.xy;
    vec2 dx = dFdx(vPos);
    vec2 dy = dFdy(vPos);
    f.pixel = max(sqrt(0.5 * (dot(dx, dx) + dot(dy, dy))), 1e-6);
    f.radii = clamp(_CornersRadius, 0.0, min(f.b.x, f.b.y));
    f.d = RoundedBoxDistance(f.p, f.b, f.radii);
    f.cover = Coverage(f.d, f.pixel);
    vec4 color = vec4(0.0);
#ifdef LAYER_0
    color = Over(LayerColor(Layer0Kind, Layer0Form, Layer0BorderForm, _LayerValues0, _LayerTexture0, _LayerTexture0_TexelSize, f), color);
#endif
#ifdef LAYER_1
    color = Over(LayerColor(Layer1Kind, Layer1Form, Layer1BorderForm, _LayerValues1, _LayerTexture1, _LayerTexture1_TexelSize, f), color);
#endif
#ifdef LAYER_2
    color = Over(LayerColor(Layer2Kind, Layer2Form, Layer2BorderForm, _LayerValues2, _LayerTexture2, _LayerTexture2_TexelSize, f), color);
#endif
#ifdef LAYER_3
    color = Over(LayerColor(Layer3Kind, Layer3Form, Layer3BorderForm, _LayerValues3, _LayerTexture3, _LayerTexture3_TexelSize, f), color);
#endif
#ifdef LAYER_4
    color = Over(LayerColor(Layer4Kind, Layer4Form, Layer4BorderForm, _LayerValues4, _LayerTexture4, _LayerTexture4_TexelSize, f), color);
#endif
#ifdef LAYER_5
    color = Over(LayerColor(Layer5Kind, Layer5Form, Layer5BorderForm, _LayerValues5, _LayerTexture5, _LayerTexture5_TexelSize, f), color);
#endif
#ifdef LAYER_6
    color = Over(LayerColor(Layer6Kind, Layer6Form, Layer6BorderForm, _LayerValues6, _LayerTexture6, _LayerTexture6_TexelSize, f), color);
#endif
#ifdef LAYER_7
    color = Over(LayerColor(Layer7Kind, Layer7Form, Layer7BorderForm, _LayerValues7, _LayerTexture7, _LayerTexture7_TexelSize, f), color);
#endif
#ifdef LAYER_8
    color = Over(LayerColor(Layer8Kind, Layer8Form, Layer8BorderForm, _LayerValues8, _LayerTexture8, _LayerTexture8_TexelSize, f), color);
#endif
#ifdef LAYER_9
    color = Over(LayerColor(Layer9Kind, Layer9Form, Layer9BorderForm, _LayerValues9, _LayerTexture9, _LayerTexture9_TexelSize, f), color);
#endif
    fragColor = color * vAlpha;
}


#pass Blur
#blend off
#vertex
out vec2 vUV;

void main() {
    vUV = inUV;
    gl_Position = _MatrixMVP * vec4(inPosition, 1.0);
}

#fragment
in vec2 vUV;
layout(location = 0) out vec4 fragColor;

float KernelWeight(int index) { return _GaussianKernel[index >> 2][index & 3]; }

void main() {
    int radius = clamp(int(_BlurStep.z + 0.5), 0, 18);
    int n = radius + 1;
    bool finishing = _BlurStep.w > 0.5;
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = -radius; i <= radius; ++i) {
        float w = KernelWeight(abs(i) * n);
        vec4 c = textureLod(_MainTex, vUV + float(i) * _BlurStep.xy, 0.0);
        sum += (finishing ? c : vec4(c.rgb * c.a, c.a)) * w;
        total += w;
    }
    vec4 average = sum / max(total, 1e-20);
    if (finishing) average = average.a > 0.0 ? vec4(average.rgb / average.a, average.a) : vec4(0.0);
    fragColor = average;
}

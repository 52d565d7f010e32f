// UI/Block: one procedural UI rectangle per quad. Pass 0 draws the block, pass 1 blurs a
// background image once into a render texture.
//
// Pass 0 works in the block's own frame: p is the fragment's position from the block's centre in
// canvas units, rebuilt from the first texture coordinates (0..1 over the rectangle) and _Size.
// The second coordinates carry each corner's outward direction (-1 or 1 per axis, or 0): the
// vertex stage pushes the corner out by _Expansion, so outer shadows have room to fall. One
// screen pixel in canvas units comes from the derivatives of p, so edges stay one real pixel soft
// at any canvas scale or rotation.
//   shape       rounded rectangle as a signed distance; _BorderRadius per corner: x top-right,
//               y bottom-right, z top-left, w bottom-left, each at most half the shorter side
//   layers      outer shadow, background colour, image, gradient, border, inset shadow,
//               composited with premultiplied alpha, the whole times the vertex colour's alpha
//   gradients   from a 1 x N lookup texture (texel i holds the gradient at i / N); position and
//               size in fractions of the block (0.5 is the middle), the angle in turns; Linear,
//               Radial and Diamond by keyword, Angular (type 4) when no form keyword is on
//   border      _BorderWidth inside the edge, plain (BORDER_COLOR_SET) or a gradient
//   shadow      a Gaussian-blurred rounded rectangle in closed form (sigma = blur / 2), grown (or,
//               inset, shrunk) by the spread and moved by the offset; _ShadowInset 1 darkens the
//               inside from the edge of a hole, else it falls outside
//   image       _BackgroundImageSizing 0 stretch, 1 cover, 2 contain (centred, empty around)
//
// Pass 1 (Blur) convolves _MainTex with the Gaussian whose quadrant _GaussianKernel holds (weight
// of offset (i, j) at i * (radius + 1) + j, mirrored to all four signs), radius
// _BackgroundImageBlur.x, taps _BackgroundImageBlur.y target texels apart. Colours are averaged
// premultiplied and the weights renormalised over the footprint, so brightness is kept.
#queue Transparent
#pragma keywords BACKGROUND_IMAGE_SET BACKGROUND_GRADIENT_LINEAR_SET BACKGROUND_GRADIENT_RADIAL_SET BACKGROUND_GRADIENT_DIAMOND_SET SHADOW_SET BORDER_COLOR_SET BORDER_GRADIENT_LINEAR_SET BORDER_GRADIENT_RADIAL_SET BORDER_GRADIENT_DIAMOND_SET
#property vector _Size 100 100 0 0
#property vector _Expansion 0 0 0 0
#property color _BackgroundColor 1 1 1 1
#property texture _BackgroundImage white
#property int _BackgroundImageSizing 0
#property vector _BackgroundImageBlur 0 0 70 0
#property vector[91] _GaussianKernel
#property int _BackgroundGradientType 0
#property texture _BackgroundGradient white
#property vector _BackgroundGradientPosition 0.5 0.5 0 0
#property vector _BackgroundGradientSize 0.5 0.5 0 0
#property float _BackgroundGradientAngle 0
#property color _BorderColor 0 0 0 0
#property float _BorderWidth 0
#property vector _BorderRadius 0 0 0 0
#property int _BorderGradientType 0
#property texture _BorderGradient white
#property vector _BorderGradientPosition 0.5 0.5 0 0
#property vector _BorderGradientSize 0.5 0.5 0 0
#property float _BorderGradientAngle 0
#property int _ShadowInset 0
#property color _ShadowColor 0 0 0 0
#property vector _ShadowPosition 0 0 0 0
#property float _ShadowBlur 0
#property float _ShadowSpread 0
#property texture _MainTex white
// Variants per gradient form, image sizing and shadow side: the branches a block does not take
// cost nothing per pixel.
#pragma specialize 0..4 _BackgroundGradientType _BorderGradientType
#pragma specialize 0..2 _BackgroundImageSizing
#pragma specialize 0..1 _ShadowInset
#blend premultiplied
#zwrite off
#ztest always
#cull off

#pass Block
#vertex
out vec2 vPos;
out float vAlpha;

void main() {
    // Beyond the expansion, one more canvas unit outwards keeps the outer half of the edge's
    // softening on screen (for canvas scales from 0.5 up).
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

#if defined(BACKGROUND_GRADIENT_LINEAR_SET)
#define BACKGROUND_FORM 1
#elif defined(BACKGROUND_GRADIENT_RADIAL_SET)
#define BACKGROUND_FORM 2
#elif defined(BACKGROUND_GRADIENT_DIAMOND_SET)
#define BACKGROUND_FORM 3
#else
#define BACKGROUND_FORM (_BackgroundGradientType == 4 ? 4 : 0)
#endif
#if defined(BORDER_GRADIENT_LINEAR_SET)
#define BORDER_FORM 1
#elif defined(BORDER_GRADIENT_RADIAL_SET)
#define BORDER_FORM 2
#elif defined(BORDER_GRADIENT_DIAMOND_SET)
#define BORDER_FORM 3
#elif defined(BORDER_COLOR_SET)
#define BORDER_FORM 0
#else
#define BORDER_FORM (_BorderGradientType == 4 ? 4 : 0)
#endif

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
// sigma, each row weighted by the Gaussian's mass in its band (the outer bands take the tails up
// to the box). Five rows in +-2.5 sigma stay within about 2 levels of 255 of the exact
// convolution; each row costs about a sixth of a shadowed block's fill.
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

float GradientCoordinate(int form, vec2 p, vec2 size, vec4 position, vec4 extent, float angle) {
    vec2 u = (p - (position.xy - 0.5) * size) / max(extent.xy * size, vec2(1e-4));
    float a = angle * TwoPi;
    vec2 e = vec2(cos(a), sin(a));
    if (form == 1) return 0.5 + 0.5 * dot(u, e);
    if (form == 2) return length(u);
    if (form == 3) return abs(dot(u, e)) + abs(dot(u, vec2(-e.y, e.x)));
    // atan(0, 0) is undefined; the centre takes the angle's own colour.
    return fract(atan(u.y, u.x == 0.0 && u.y == 0.0 ? 1.0 : u.x) / TwoPi - angle);
}

vec4 SampleGradient(sampler2D lookup, vec4 texelSize, float t) {
    float v = clamp(t, 0.0, 1.0 - texelSize.y) + 0.5 * texelSize.y;
    return textureLod(lookup, vec2(0.5, v), 0.0);
}

vec4 SampleImage(vec2 p, vec2 size, float pixel) {
    vec2 image = _BackgroundImage_TexelSize.zw;
    vec2 shown = size;
    if (_BackgroundImageSizing == 1) shown = image * max(size.x / image.x, size.y / image.y);
    else if (_BackgroundImageSizing == 2) shown = image * min(size.x / image.x, size.y / image.y);
    vec4 c = texture(_BackgroundImage, p / max(shown, vec2(1e-4)) + 0.5);
    if (_BackgroundImageSizing == 2) {
        vec2 inside = clamp((0.5 * shown - abs(p)) / pixel + 0.5, 0.0, 1.0);
        c.a *= inside.x * inside.y;
    }
    return c;
}

void main() {
    vec2 size = _Size.xy;
    vec2 b = 0.5 * size;
    vec2 dx = dFdx(vPos);
    vec2 dy = dFdy(vPos);
    float pixel = max(sqrt(0.5 * (dot(dx, dx) + dot(dy, dy))), 1e-6);
    vec4 radii = clamp(_BorderRadius, 0.0, min(b.x, b.y));
    float d = RoundedBoxDistance(vPos, b, radii);
    float outer = Coverage(d, pixel);
    float inner = Coverage(d + max(_BorderWidth, 0.0), pixel);

    vec4 fill = Premultiply(_BackgroundColor);
#ifdef BACKGROUND_IMAGE_SET
    fill = Over(Premultiply(SampleImage(vPos, size, pixel)), fill);
#endif
    int backgroundForm = BACKGROUND_FORM;
    if (backgroundForm != 0) {
        float t = GradientCoordinate(backgroundForm, vPos, size, _BackgroundGradientPosition,
                                     _BackgroundGradientSize, _BackgroundGradientAngle);
        fill = Over(Premultiply(SampleGradient(_BackgroundGradient, _BackgroundGradient_TexelSize, t)), fill);
    }

    vec4 border = _BorderColor;
    int borderForm = BORDER_FORM;
    if (borderForm != 0) {
        float t = GradientCoordinate(borderForm, vPos, size, _BorderGradientPosition, _BorderGradientSize,
                                     _BorderGradientAngle);
        border = SampleGradient(_BorderGradient, _BorderGradient_TexelSize, t);
    }
    // Inside and ring cover disjoint parts of the pixel, so their seam leaves no gap.
    vec4 shape = fill * inner + Over(Premultiply(border), fill) * (outer - inner);

#ifdef SHADOW_SET
    float sigma = max(0.5 * _ShadowBlur, 0.4 * pixel);
    vec2 at = vPos - _ShadowPosition.xy;
    vec4 shadow = Premultiply(_ShadowColor);
    if (_ShadowInset != 0) {
        vec2 hole = max(b - _ShadowSpread, 0.0);
        vec4 holeRadii = clamp(radii - _ShadowSpread, 0.0, min(hole.x, hole.y));
        shape = Over(shadow * ((1.0 - BlurredRoundedBox(at, hole, holeRadii, sigma)) * outer), shape);
    } else {
        vec2 grown = max(b + _ShadowSpread, 0.0);
        vec4 grownRadii = clamp(radii + _ShadowSpread, 0.0, min(grown.x, grown.y));
        shape = Over(shape, shadow * BlurredRoundedBox(at, grown, grownRadii, sigma));
    }
#endif
    fragColor = shape * vAlpha;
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
    int radius = clamp(int(_BackgroundImageBlur.x), 0, 18);
    int n = radius + 1;
    // One target texel in uv, times the spread.
    vec2 tap = vec2(dFdx(vUV).x, dFdy(vUV).y) * max(_BackgroundImageBlur.y, 0.0);
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = -radius; i <= radius; ++i) {
        for (int j = -radius; j <= radius; ++j) {
            float w = KernelWeight(abs(i) * n + abs(j));
            vec4 c = textureLod(_MainTex, vUV + vec2(float(i), float(j)) * tap, 0.0);
            sum += vec4(c.rgb * c.a, c.a) * w;
            total += w;
        }
    }
    vec4 average = sum / max(total, 1e-20);
    fragColor = average.a > 0.0 ? vec4(average.rgb / average.a, average.a) : vec4(0.0);
}

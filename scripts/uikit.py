"""Scene-building helpers shared by the UI content generators (make-ui-gallery, make-boot): rect
transforms, objects, labels, procedural blocks and their shadows and gradients, and the JSON
writer whose layout every generated file uses."""

import json
import os


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def stretch(left=0, right=0, top=0, bottom=0):
    """Fills the parent less the given margins."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [(left - right) / 2, (bottom - top) / 2],
            "sizeDelta": [-(left + right), -(top + bottom)], "pivot": [0.5, 0.5]}


def top_band(y, height, margin=0):
    """A band across the parent, `y` below its top edge."""
    return rect((0, 1), (1, 1), (0, -y), (-2 * margin, height), (0.5, 1))


def obj(name, rt, components=(), children=(), oid=None, active=True):
    o = {"name": name, "rectTransform": rt, "components": list(components)}
    if children:
        o["children"] = list(children)
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    return o


def text(value, size=12, color="#98A3BA", align="Left", valign="Middle", bold=False, cid=None):
    c = {"type": "Engine.UI.Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "verticalAlignment": valign, "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    if cid:
        c["id"] = cid
    return c


def gradient(keys, form="Linear", angle=0, position=(0.5, 0.5), size=(0.5, 0.5), alpha=None):
    return {"type": form, "resolution": "k256", "angle": angle, "position": list(position), "size": list(size),
            "gradient": {"colorKeys": [{"color": c, "time": t} for c, t in keys],
                         "alphaKeys": [{"alpha": a, "time": t} for a, t in (alpha or [(1, 0), (1, 1)])],
                         "colorSpace": "Linear"}}


def block(color="#00000000", radius=0, border=None, shadow=None, fill=None, image=None, expansion=None,
          raycast=False, cid=None):
    """A Tessaro1 Block. radius: one number or [top-right, bottom-right, top-left, bottom-left]."""
    radii = radius if isinstance(radius, list) else [radius] * 4
    c = {"type": "Tessaro.Tessaro1.Block", "backgroundColor": color, "raycastTarget": raycast,
         "border": {"radius": radii, "color": "#00000000", "width": 0}}
    if border:
        c["border"].update(border)
    if shadow:
        c["shadow"] = shadow
        if expansion is None:
            reach = 0 if shadow.get("inset") else shadow.get("blur", 0) + max(shadow.get("spread", 0), 0)
            off = shadow.get("position", [0, 0])
            expansion = [reach + abs(off[0]) + 2, reach + abs(off[1]) + 2]
    if fill:
        c["backgroundGradient"] = fill
    if image:
        c["backgroundImage"] = image
    if expansion:
        c["expansion"] = expansion
    if cid:
        c["id"] = cid
    return c


def shadow(color="#00000066", position=(0, 0), blur=0, spread=0, inset=False):
    return {"color": color, "position": list(position), "blur": blur, "spread": spread, "inset": inset}


def dump(value, indent=0):
    """JSON with one object or list per line where it fits in 110 characters."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= 110 or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k)}: {dump(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dump(v, indent + 1) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode) as f:
        f.write(data)

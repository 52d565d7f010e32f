"""The boot scene's objects outside the interface: the root object with its managers, the main
camera with its follower, the map camera and the world cursor. The map camera and the cursor
start switched off: the HUD shows them while playing (its MapView draws the map into the HUD's
frame, its ShowWhileEnabled shows the cursor), so neither appears over the menu."""


def managers():
    return {
        "name": "Main",
        "id": "main",
        "components": [
            {"type": "Voltrik.Managers.MainManager", "mainCamera": "camera"},
            {"type": "Voltrik.Managers.LocalConfig"},
            {"type": "Voltrik.Managers.UIManager", "rootObject": "ui", "overlay": "loading"},
            {"type": "Voltrik.Managers.ObjectStorage"},
            {"type": "Voltrik.Managers.GameManager", "heroPrefabs": ["Units/Hero-Twin", "Units/Hero-Rocket"],
             "wakerPrefab": "Waker"},
            {"type": "Voltrik.Managers.InputManager", "worldCursor": "cursor"},
            {"type": "Voltrik.Managers.DebugManager"},
        ],
    }


def main_camera():
    return {
        "name": "Main Camera",
        "id": "camera",
        "transform": {"position": [0, 10, -10], "rotation": [30, 0, 0]},
        "components": [
            {"type": "Engine.Camera", "fieldOfView": 60, "backgroundColor": "#304C78"},
            {"type": "Watcher", "id": "watcher"},
        ],
    }


def map_camera():
    return {
        "name": "Map Camera",
        "transform": {"position": [0, 80, 0], "rotation": [90, 0, 0]},
        "components": [
            {"type": "Engine.Camera", "id": "mapCamera", "enabled": False, "orthographic": True,
             "orthographicSize": 22, "depth": 1, "clearFlags": "SolidColor", "backgroundColor": "#0B1220",
             "rect": [0.8, 0.6, 0.18, 0.32], "farClipPlane": 200},
            {"type": "Voltrik.Components.MapWatcher", "watcher": "watcher"},
        ],
    }


def _cursor_part(name, position, rotation, scale):
    return {
        "name": name,
        "transform": {"position": position, "rotation": rotation, "scale": scale},
        "components": [
            {"type": "Engine.MeshFilter", "mesh": "Cube"},
            {"type": "Engine.MeshRenderer", "material": "materials/Cursor.json"},
        ],
    }


def world_cursor():
    pip = [0.35, 0.08, 0.35]
    return {
        "name": "World Cursor",
        "id": "cursor",
        "active": False,
        "components": [{"type": "Voltrik.Components.WorldCursor", "watcher": "watcher", "cursorLayers": 513}],
        "children": [
            _cursor_part("Marker", [0, 0.08, 0], [0, 45, 0], [0.8, 0.08, 0.8]),
            _cursor_part("Pip 1", [1.5, 0.08, 0], [0, 0, 0], pip),
            _cursor_part("Pip 2", [-1.5, 0.08, 0], [0, 0, 0], pip),
            _cursor_part("Pip 3", [0, 0.08, 1.5], [0, 0, 0], pip),
            _cursor_part("Pip 4", [0, 0.08, -1.5], [0, 0, 0], pip),
        ],
    }


def objects():
    return [managers(), main_camera(), map_camera(), world_cursor()]

#!/usr/bin/env python3
"""Fails when a file of the headless rules (the shot path, the rules core, the
fish world without its view folder, the server, the bonus games without their
view folders) includes the scene graph, SDL, the screens, or a rules layer
above its own. Inside the server the accounts sit below the tasks (the task
manager and its kinds), and the tasks below the server itself, which they
reach only through their host. The server and the bonus games' rules are one
layer: the server holds the games' controls and the games' rules use the
accounts.

usage: check_layers.py SOURCE_ROOT
"""
import os
import re
import sys

# Lowest first: a folder may include its own layer and the ones before it.
# Any server folder not named before counts as the server's own.
RULES_LAYERS = [
    ("Classes/shot",),
    ("Classes/core",),
    ("Classes/fishworld",),
    ("Classes/server/accounts",),
    ("Classes/server/tasks", "Classes/server/taskkinds"),
    ("Classes/server", "Classes/bonus"),
]
NOT_RULES = ["Classes/fishworld/view"]
# A bonus game's screens live in its "view" or "screen" folder (Classes/bonus/<game>/view/).
BONUS_VIEW = re.compile(r"^Classes/bonus/[^/]+/(view|screen)/")
# Nothing of the rules may reach these.
FORBIDDEN = [
    "engine/core/", "engine/graphics/", "engine/sdl/", "engine/ui/", "engine/net/",
    "Classes/fishworld/view/", "Classes/screenbase/", "Classes/shell/", "Classes/view/",
    "Classes/sim/", "Classes/platform/",
]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(rel):
    for skip in NOT_RULES:
        if rel.startswith(skip + "/"):
            return None
    if BONUS_VIEW.match(rel):
        return None
    for i, layer in enumerate(RULES_LAYERS):
        if any(rel.startswith(prefix + "/") for prefix in layer):
            return i
    return None


def main():
    root = sys.argv[1]
    faults = []
    checked = 0
    seen = set()
    for prefix in (p for layer in RULES_LAYERS for p in layer):
        for dirpath, _, files in os.walk(os.path.join(root, prefix)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root)
                if rel in seen:
                    continue
                seen.add(rel)
                own = layer_of(rel)
                if own is None:
                    continue
                checked += 1
                with open(path, encoding="utf-8") as f:
                    for lineno, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(2)
                        why = None
                        if m.group(1) == "<" and target.startswith("SDL"):
                            why = "SDL"
                        for prefix_ in FORBIDDEN:
                            if target.startswith(prefix_):
                                why = prefix_.rstrip("/")
                        if BONUS_VIEW.match(target):
                            why = "a bonus game's screen"
                        target_layer = layer_of(target)
                        if why is None and target_layer is not None and target_layer > own:
                            why = ("a rules layer above its own (" + RULES_LAYERS[target_layer][0] +
                                   ")")
                        if why:
                            faults.append(f"{rel}:{lineno}: includes {target}: {why}")
    for fault in faults:
        print(fault)
    print(f"check_layers: {checked} files, {len(faults)} upward or forbidden includes")
    return 1 if faults or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())

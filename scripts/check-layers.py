#!/usr/bin/env python3
"""Fails when a C++ file under src/ includes a header of a layer above its own.

The layers and their order come from the table under "## Layers" in docs/ARCHITECTURE.md:
its rows run from the bottom layer to the top one, and the first column names each row's
folders (`src/...`). A file may include headers of its own row and of earlier rows (lower
layers), never of a later row. Every source folder must appear in the table.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE_SUFFIXES = {".h", ".cpp", ".mm"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_layers(doc: pathlib.Path) -> dict[str, int]:
    """Folder (relative to the repository) -> rank, from the table under "## Layers"."""
    ranks: dict[str, int] = {}
    in_section = False
    for line in doc.read_text(encoding="utf-8").splitlines():
        if line.startswith("## "):
            in_section = line.strip() == "## Layers"
            continue
        if not in_section or not line.startswith("|"):
            continue
        first_cell = line.split("|")[1]
        folders = re.findall(r"`(src/[^`]+)`", first_cell)
        if folders:
            rank = max(ranks.values(), default=-1) + 1
            for folder in folders:
                ranks[folder.rstrip("/")] = rank
    return ranks


def layer_of(path: pathlib.Path, ranks: dict[str, int]) -> tuple[str, int] | None:
    """The deepest table folder that holds `path`."""
    relative = path.relative_to(ROOT).as_posix()
    best = None
    for folder, rank in ranks.items():
        if relative.startswith(folder + "/") and (best is None or len(folder) > len(best[0])):
            best = (folder, rank)
    return best


def resolve(include: str, including: pathlib.Path, by_name: dict[str, pathlib.Path]) -> pathlib.Path | None:
    for candidate in (ROOT / "src" / include, including.parent / include):
        if candidate.is_file():
            return candidate.resolve()
    # Every source folder is on the include path and header names are unique, so a bare
    # name reaches any folder.
    return by_name.get(include)  # nothing: a generated or outside header


def main() -> int:
    ranks = read_layers(ROOT / "docs" / "ARCHITECTURE.md")
    if not ranks:
        print("check-layers: no layer table found under '## Layers' in docs/ARCHITECTURE.md")
        return 1
    sources = [p for p in sorted((ROOT / "src").rglob("*")) if p.suffix in SOURCE_SUFFIXES]
    by_name = {p.name: p.resolve() for p in sources}
    problems = []
    for path in sources:
        own = layer_of(path, ranks)
        where = path.relative_to(ROOT).as_posix()
        if own is None:
            problems.append(f"{where}: its folder is not in the layer table")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = resolve(match.group(1), path, by_name)
            if target is None:
                continue
            theirs = layer_of(target, ranks)
            if theirs is None or theirs[1] > own[1]:
                higher = theirs[0] if theirs else "a folder outside the table"
                problems.append(f"{where}:{number}: includes {match.group(1)} from {higher}, "
                                f"a higher layer than {own[0]}")
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} include(s) reach a higher layer")
        return 1
    print(f"check-layers: every include under src/ stays in its layer or goes lower ({len(set(ranks.values()))} layers)")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Prints the accessibility tree of the running Quorvel window as AT-SPI sees it: role,
name, description and, for labels, the control they label. Run by accessibility-tree.sh."""
import sys
import time

import pyatspi


def find_application(name, tries=50):
    for _ in range(tries):
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is not None and application.name == name:
                return application
        time.sleep(0.2)
    return None


def labelled(node):
    try:
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR:
                target = relation.getTarget(0)
                return f" -> labels [{target.getRoleName()}] '{target.name}'"
    except Exception:  # a node can go away while it is read
        pass
    return ""


def walk(node, depth=0, rows=40):
    if node is None:
        return
    role = node.getRoleName()
    line = f"{'  ' * depth}[{role}] '{node.name}'"
    if node.description:
        line += f" ({node.description})"
    print(line + labelled(node))
    # Table cells: the first rows are enough to see that headers and cells read.
    for index, child in enumerate(node):
        if role in ("table", "tree table", "list") and index >= rows:
            print(f"{'  ' * (depth + 1)}... {node.childCount - rows} more")
            break
        walk(child, depth + 1, rows)


application = find_application(sys.argv[1] if len(sys.argv) > 1 else "quorvel")
if application is None:
    sys.exit("the application did not appear on the accessibility bus")
walk(application)

#!/usr/bin/env python3
"""The Win32 window's layout table against the Qt form: the same controls,
kinds, places, sizes, captions, tags, enable states and tab order, and the
same names and descriptions for screen readers.

    check_ui_layout.py window_layout.h tfrm_vermada.ui
"""
import re
import sys
import xml.etree.ElementTree as ET

KINDS = {"QLabel": "Label", "QLineEdit": "Edit", "QRadioButton": "RadioButton", "QPushButton": "PushButton"}
ROW = re.compile(r'^\s*\{"(\w+)",\s*ControlKind::(\w+),\s*(-?\d+),\s*(-?\d+),\s*(\d+),\s*(\d+),\s*"([^"]*)",'
                 r'\s*(\d+),\s*(-?\d+),\s*(true|false)\s*\},', re.M)
SPOKEN = re.compile(r'^\s*\{"(\w+)",\s*"([^"]*)",\s*"([^"]*)"\s*\},', re.M)
WINDOW = re.compile(r'kWindow\{"([^"]*)",\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)\}')


def table(path):
    text = open(path, encoding="utf-8").read()
    rows = {}
    for m in ROW.finditer(text):
        name, kind, x, y, w, h, caption, tag, tab, enabled = m.groups()
        rows[name] = (kind, int(x), int(y), int(w), int(h), caption, int(tag), int(tab), enabled == "true")
    spoken = {m.group(1): (m.group(2), m.group(3)) for m in SPOKEN.finditer(text)}
    window = WINDOW.search(text)
    if not rows or not spoken or window is None:
        sys.exit(f"{path}: no layout table found")
    return (window.group(1), *map(int, window.groups()[1:])), rows, spoken


def prop(widget, name):
    return widget.find(f"property[@name='{name}']")


def form(path):
    root = ET.parse(path).getroot()
    top = root.find("widget")
    rect = prop(top, "geometry").find("rect")
    window = (prop(top, "windowTitle").findtext("string"),
              *(int(rect.findtext(k)) for k in ("x", "y", "width", "height")))
    order = [t.text for t in root.iter("tabstop")]
    rows, spoken = {}, {}
    focusable = [w.get("name") for w in top.findall("widget") if w.get("class") != "QLabel"]
    # Without a <tabstops> list Qt's tab order is the creation order.
    order = order or focusable
    for w in top.findall("widget"):
        name, cls = w.get("name"), w.get("class")
        r = prop(w, "geometry").find("rect")
        caption = prop(w, "text").findtext("string") if prop(w, "text") is not None else ""
        tag = int(prop(w, "Tag").findtext("number")) if prop(w, "Tag") is not None else 0
        enabled = prop(w, "enabled") is None or prop(w, "enabled").findtext("bool") != "false"
        tab = order.index(name) if name in order else -1
        rows[name] = (KINDS.get(cls, cls), *(int(r.findtext(k)) for k in ("x", "y", "width", "height")),
                      caption or "", tag, tab, enabled)
        texts = tuple(prop(w, p).findtext("string") if prop(w, p) is not None else "" for p in
                      ("accessibleName", "accessibleDescription"))
        if any(texts):
            spoken[name] = texts
    return window, rows, spoken


def main():
    (twindow, trows, tspoken), (fwindow, frows, fspoken) = table(sys.argv[1]), form(sys.argv[2])
    fields = ("kind", "left", "top", "width", "height", "caption", "tag", "tab order", "enabled")
    problems = []
    if twindow != fwindow:
        problems.append(f"window: table {twindow}, form {fwindow}")
    for name in sorted(set(trows) | set(frows)):
        if name not in trows or name not in frows:
            problems.append(f"{name}: only in the {'form' if name in frows else 'table'}")
            continue
        for field, t, f in zip(fields, trows[name], frows[name]):
            if t != f:
                problems.append(f"{name}: {field} is {t!r} in the table, {f!r} in the form")
    for name in sorted(set(tspoken) | set(fspoken)):
        t, f = tspoken.get(name, ("", "")), fspoken.get(name, ("", ""))
        for field, tv, fv in zip(("accessible name", "accessible description"), t, f):
            if tv != fv:
                problems.append(f"{name}: {field} is {tv!r} in the table, {fv!r} in the form")
    for p in problems:
        print(p)
    if problems:
        sys.exit(1)
    print(f"{len(trows)} controls, the window and {len(tspoken)} screen-reader texts agree")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Write the user's manual data/PVGUIDE.doc, an RTF document, from docs/manual/pvguide.md.

Word processors open an RTF document by its .doc name, and the help screen opens PVGUIDE.doc with the
application the system associates with it.  The source is a small Markdown subset: "#" headings,
paragraphs, "- " and "1. " lists (continued by indented lines), "|" tables with a separator row, and
**bold** text.  The output is deterministic (no dates), so it can be regenerated and compared.
    python3 tools/make_manual.py      (--out FILE writes elsewhere)
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SOURCE = os.path.join(ROOT, "docs", "manual", "pvguide.md")
TARGET = sys.argv[sys.argv.index("--out") + 1] if "--out" in sys.argv else os.path.join(ROOT, "data", "PVGUIDE.doc")

TEXT_WIDTH = 9360  # twips: a letter page less one-inch margins
HEADER = (r"{\rtf1\ansi\ansicpg1252\deff0"
          r"{\fonttbl{\f0\froman\fcharset0 Times New Roman;}{\f1\fswiss\fcharset0 Arial;}}"
          r"{\colortbl;\red0\green0\blue0;\red31\green73\blue125;\red214\green230\blue200;"
          r"\red96\green96\blue96;}"
          r"{\info{\title Pelvane User's Guide}{\author Pelvane}}"
          r"\paperw12240\paperh15840\margl1440\margr1440\margt1440\margb1440"
          r"\widowctrl\fs22" "\n")


def escape(text: str) -> str:
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) > 127:
            # Unicode with the Windows-1252 character as the fallback for older readers.
            code = ord(ch)
            try:
                fallback = "\\'" + ch.encode("cp1252").hex()
            except UnicodeEncodeError:
                fallback = "?"
            out.append(f"\\u{code if code < 32768 else code - 65536}{fallback}")
        else:
            out.append(ch)
    return "".join(out)


def inline(text: str) -> str:
    """Escape a run of text and turn **bold** into RTF bold."""
    parts = re.split(r"(\*\*[^*]+\*\*)", text)
    out = []
    for part in parts:
        if part.startswith("**") and part.endswith("**") and len(part) > 4:
            out.append(r"{\b " + escape(part[2:-2]) + "}")
        else:
            out.append(escape(part))
    return "".join(out)


def heading(level: int, text: str) -> str:
    if level == 1:
        return (r"\pard\qc\sb0\sa120\keepn{\f1\fs44\b\cf2 " + inline(text) + r"}\par" "\n")
    size, before = {2: (30, 360), 3: (24, 240)}.get(level, (22, 200))
    return (rf"\pard\ql\sb{before}\sa100\keepn{{\f1\fs{size}\b\cf2 " + inline(text) + r"}\par" "\n")


def paragraph(text: str) -> str:
    return r"\pard\ql\sb0\sa120\sl276\slmult1 " + inline(text) + r"\par" "\n"


def list_item(marker: str, text: str) -> str:
    return (r"\pard\ql\fi-300\li500\sb0\sa80\sl264\slmult1 " + escape(marker) + r"\tab " + inline(text) +
            r"\par" "\n")


def table(rows) -> str:
    n = max(len(r) for r in rows)
    rows = [r + [""] * (n - len(r)) for r in rows]
    # Column widths follow the longest text of each column, within limits, scaled to the text width.
    weights = [min(max(len(r[c]) for r in rows), 60) + 6 for c in range(n)]
    total = sum(weights)
    edges, x = [], 0
    for w in weights:
        x += round(TEXT_WIDTH * w / total)
        edges.append(x)
    edges[-1] = TEXT_WIDTH
    out = []
    for i, row in enumerate(rows):
        out.append(r"\trowd\trgaph80\trleft0" + (r"\trhdr" if i == 0 else ""))
        for edge in edges:
            shade = r"\clcbpat3" if i == 0 else ""
            out.append(r"\clbrdrt\brdrs\brdrw10\brdrcf4\clbrdrl\brdrs\brdrw10\brdrcf4"
                       r"\clbrdrb\brdrs\brdrw10\brdrcf4\clbrdrr\brdrs\brdrw10\brdrcf4" + shade + rf"\cellx{edge}")
        cells = []
        for cell in row:
            body = inline(cell)
            if i == 0:
                body = r"{\b " + body + "}"
            cells.append(r"\pard\intbl\ql\sb40\sa40{\fs20 " + body + r"}\cell")
        out.append("".join(cells) + r"\row" "\n")
    out.append(r"\pard\sa120\par" "\n")
    return "\n".join(out)


def convert(markdown: str) -> str:
    lines = markdown.split("\n")
    body = []
    i = 0
    para = []
    contents = [l[3:].strip() for l in lines if l.startswith("## ")]

    def flush():
        if para:
            body.append(paragraph(" ".join(s.strip() for s in para)))
            para.clear()

    first_heading_done = False
    while i < len(lines):
        line = lines[i]
        if not line.strip():
            flush()
            i += 1
            continue
        m = re.match(r"^(#{1,4}) (.*)$", line)
        if m:
            flush()
            level = len(m.group(1))
            body.append(heading(level, m.group(2).strip()))
            if level == 1 and not first_heading_done:
                first_heading_done = True
                # The subtitle line, then a contents list of the chapters.
                i += 1
                while i < len(lines) and not lines[i].strip():
                    i += 1
                if i < len(lines) and not lines[i].startswith("#"):
                    body.append(r"\pard\qc\sa480{\f1\fs26\cf4 " + inline(lines[i].strip()) + r"}\par" "\n")
                    i += 1
                body.append(heading(3, "Contents"))
                for title in contents:
                    body.append(r"\pard\ql\li300\sa40 " + inline(title) + r"\par" "\n")
                body.append(r"\pard\sa240\par" "\n")
                continue
            i += 1
            continue
        if line.startswith("|"):
            flush()
            rows = []
            while i < len(lines) and lines[i].startswith("|"):
                cells = [c.strip() for c in lines[i].strip().strip("|").split("|")]
                if not all(re.fullmatch(r":?-{3,}:?", c) for c in cells):
                    rows.append(cells)
                i += 1
            body.append(table(rows))
            continue
        m = re.match(r"^(- |\d+\. )(.*)$", line)
        if m and not para:
            marker = "\u2022" if m.group(1) == "- " else m.group(1).strip()
            text = [m.group(2)]
            i += 1
            while i < len(lines) and lines[i].startswith("  ") and lines[i].strip() and \
                    not re.match(r"^\s*(- |\d+\. )", lines[i]):
                text.append(lines[i].strip())
                i += 1
            body.append(list_item(marker, " ".join(text)))
            continue
        if re.match(r"^\s+- ", line):
            m = re.match(r"^\s+- (.*)$", line)
            text = [m.group(1)]
            i += 1
            while i < len(lines) and lines[i].startswith("     ") and not re.match(r"^\s*- ", lines[i]):
                text.append(lines[i].strip())
                i += 1
            body.append((r"\pard\ql\fi-300\li900\sb0\sa60\sl264\slmult1 " + escape("\u2013") + r"\tab " +
                         inline(" ".join(text)) + r"\par" "\n"))
            continue
        para.append(line)
        i += 1
    flush()
    return HEADER + "".join(body) + "}\n"


def main():
    with open(SOURCE, encoding="utf-8") as f:
        rtf = convert(f.read())
    with open(TARGET, "w", encoding="ascii", newline="\r\n") as f:
        f.write(rtf)


if __name__ == "__main__":
    main()

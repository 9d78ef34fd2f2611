#!/usr/bin/env python3
"""The English translation of the interface, translations/silencer_en.ts.

German is the source language; every German text has one entry in the
context "silencer".

  translations.py merge FILE   adds the texts of FILE (one per line, as the
                               program writes them with
                               SILENCER_UNTRANSLATED=FILE) that are missing,
                               as unfinished entries
  translations.py check        lists the unfinished entries and the texts
                               entered twice; exit 1 if any
"""
import sys
import xml.etree.ElementTree as ET

TS = __file__.rsplit('/', 2)[0] + '/translations/silencer_en.ts'


def load():
    tree = ET.parse(TS)
    ctx = tree.getroot().find('context')
    return tree, ctx


def save(tree):
    ET.indent(tree, space='    ')
    with open(TS, 'wb') as f:
        f.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        tree.write(f, encoding='utf-8', xml_declaration=False)
        f.write(b'\n')


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    tree, ctx = load()
    messages = ctx.findall('message')
    if sys.argv[1] == 'merge':
        known = {m.findtext('source') for m in messages}
        added = 0
        with open(sys.argv[2], encoding='utf-8') as f:
            for line in f:
                text = line.rstrip('\n').replace('\\n', '\n')
                if not text or text in known:
                    continue
                m = ET.SubElement(ctx, 'message')
                ET.SubElement(m, 'source').text = text
                ET.SubElement(m, 'translation', type='unfinished')
                known.add(text)
                added += 1
        save(tree)
        print(f'{added} texts added')
        return 0
    if sys.argv[1] == 'check':
        open_ = [m.findtext('source') for m in messages
                 if m.find('translation').get('type') == 'unfinished' or not m.findtext('translation')]
        for s in open_:
            print(s)
        # lrelease keeps the first of two entries for one text and its
        # sense and drops the other with a warning: a second entry is
        # either a copy or a translation that is never used.
        seen, twice = set(), []
        for m in messages:
            key = (m.findtext('source'), m.findtext('comment'))
            if key in seen:
                twice.append(key[0])
            seen.add(key)
        for s in twice:
            print('twice:', s)
        print(f'{len(messages)} texts, {len(open_)} without English, {len(twice)} twice', file=sys.stderr)
        return 1 if open_ or twice else 0
    print(__doc__)
    return 2


sys.exit(main())

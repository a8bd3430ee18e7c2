#!/usr/bin/env bash
# Fills one seed corpus folder per fuzz target from a generated data set:
#   tests/fuzz/seed_corpus.sh build/Data build-fuzz/corpus
# then e.g. build-fuzz/fuzz_textbook build-fuzz/corpus/fuzz_textbook
set -euo pipefail

data=${1:?usage: seed_corpus.sh DATA_DIR CORPUS_DIR}
out=${2:?usage: seed_corpus.sh DATA_DIR CORPUS_DIR}
xml=$data/rj/xml
if [ ! -f "$xml/unit.xml" ] || [ ! -f "$data/systxt/Set.ini" ]; then
    echo "seed_corpus.sh: no generated data set in $data" >&2
    exit 1
fi
mkdir -p "$out/fuzz_textbook" "$out/fuzz_ini" "$out/fuzz_decode_value" "$out/fuzz_test_paper" \
    "$out/fuzz_timing_line"

# Textbook files: the table of contents and volume 1's character, word, key-point
# and summary files.
for name in unit hanzi1 ciyu1 book1 book1_dyzs; do
    [ -f "$xml/$name.xml" ] && cp "$xml/$name.xml" "$out/fuzz_textbook/$name.xml"
done

# Test papers: volume 1's lesson tests and the comprehensive papers of book 1,
# when the data set has them.
for paper in "$xml"/LessonTest1.xml "$data"/rj/ceshi/book1/*.xml; do
    [ -f "$paper" ] && cp "$paper" "$out/fuzz_test_paper/$(basename "$paper")"
done

# Timing files of the lesson reader: volume 1's lessons.
for timing in "$data"/rj/Lesson/book1/Lesson/*.lrc; do
    [ -f "$timing" ] && cp "$timing" "$out/fuzz_timing_line/"
done

for ini in "$data"/systxt/*.ini; do
    cp "$ini" "$out/fuzz_ini/"
done

# Base64 values as the readers see them, XML escapes undone (the encoder breaks
# long values into lines): one per file, named after its content.
seed=$out/fuzz_decode_value/.seed
grep -ohE '(Chinese|PinYin1|ZuCi1|ZaoJu|LessonInfo)="[^"]*"' \
    "$xml/hanzi1.xml" "$xml/book1.xml" "$xml/book1_dyzs.xml" |
    sed -E 's/^[A-Za-z0-9]+="//; s/"$//' | sort -u |
    while IFS= read -r value; do
        printf '%s' "$value" |
            sed -e 's/&#13;/\r/g' -e 's/&#10;/\n/g' -e 's/&quot;/"/g' -e 's/&lt;/</g' \
                -e 's/&gt;/>/g' -e 's/&amp;/\&/g' >"$seed"
        mv "$seed" "$out/fuzz_decode_value/$(sha1sum <"$seed" | cut -d' ' -f1)"
    done
echo "seed corpus in $out: $(ls "$out/fuzz_textbook" | wc -l) textbook files," \
    "$(ls "$out/fuzz_test_paper" | wc -l) test papers," \
    "$(ls "$out/fuzz_ini" | wc -l) INI files, $(ls "$out/fuzz_decode_value" | wc -l) values"

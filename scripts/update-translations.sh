#!/usr/bin/env bash
# Collects the user-visible texts of both programs into their translation sources.
# `-I .` lets lupdate follow the includes written from the top folder, so that a text of
# a class that declares its translation context elsewhere (MainWindowTexts) is filed
# under the context it is looked up in at run time. lupdate's guesses from similar
# texts stay out: lrelease would ship an unreviewed guess as a translation.
set -euo pipefail
cd "$(dirname "$0")/.."
options=(-silent -no-obsolete -locations relative -I .
    -disable-heuristic sametext -disable-heuristic similartext -disable-heuristic number)
lupdate "${options[@]}" plivek common -ts translations/plivek_ru.ts
lupdate "${options[@]}" zumoltc common -ts translations/zumoltc_ru.ts

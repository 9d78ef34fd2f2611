#!/usr/bin/env bash
# Smoke test of the desktop program as a person uses it: the real binary on
# a real X server (Xvfb, no window manager), driven with xdotool.
#
#   bash tests/x11/smoke.sh build/app/silencer [build/cli/silencer-cli]
#
# Steps, each bounded in time:
#   1. start the program under xvfb-run with a private HOME and XDG dirs
#   2. wait for the main window; it bears the program's icon (_NET_WM_ICON);
#      before anything is clicked, type 8000:
#      the flow field has the focus with its "5000" selected, so the keys
#      replace the flow (no 500080, no message box)
#   3. measure the menu bar (the Datei menu opens right under it)
#   4. click "PDF…" of the splitter panel, type an absolute file name into
#      the "Als PDF speichern" dialog, Enter
#   5. the program still runs, the file is a PDF, it shows 8000 m³/h, its
#      text holds the designation that silencer-cli computes for that flow
#      and the start-up sizes and reads the same as the datasheet that
#      silencer-cli writes for them
#   6. Datei › Druckvorschau › Kulissenschalldämpfer BLX opens the preview;
#      Escape closes it, the program still runs
#   7. "Vorschlag" opens "Vorschlag für Auswahl" without taking the keyboard
#      focus from the main window; 12000 typed at once replaces the flow
#   8. a second PDF through "PDF…" shows 12000 m³/h and reads the same as
#      silencer-cli's sheet for that flow
#   9. Berechnungen › Auslegung nach Anforderung… (Alt+D, Right, Right, A)
#      opens the selection window; a required 250 Hz value typed into it
#      (the focus starts in the 63 Hz field, two tabs on) brings no box and
#      the program still runs; Escape closes the window
#  10. a right-click on the splitter panel and "Als Position übernehmen"
#      adds a position (the title gets its asterisk); Projekt › Speichern
#      unter… (Alt+P, U), a file name typed without its extension and Enter
#      write the project file; it parses as JSON and holds that one position
#      with the panel's flow and sizes; the asterisk is gone
#  11. Sprache › English (Alt+R, Down, Enter) gives the window an English
#      title with the project's name; Language › Deutsch (Alt+L, Enter)
#      gives back the German one
#  12. another "Als Position übernehmen" (the title gets its asterisk
#      again); within the autosave delay (2 s here, set by
#      $SILENCER_AUTOSAVE_SECONDS) the program has written a recovery file,
#      mode 600 in a folder of mode 700; the program is killed (SIGKILL)
#      and started again; it asks whether to restore, Enter ("Ja") brings
#      back the project with its two positions and its file, still unsaved;
#      Ctrl+S saves it, and the file holds both
#  13. Projekt › Exportieren… (Alt+P, E) onto the project's own file, "Ja"
#      to the file dialog's "replace?": the program refuses with a message
#      (Enter closes it), the project file is byte for byte as it was and
#      the title still says saved
#  14. the project file is changed by another program; a third position
#      is taken over and Ctrl+S asks whether to overwrite the newer file:
#      Escape cancels (the file keeps the other program's change), Ctrl+S
#      once more and Alt+B ("Überschreiben") saves all three positions
#  15. Datei › Beenden ends the program with exit status 0
#
# Needs the Debian packages xvfb, xauth, xdotool, x11-utils and
# poppler-utils; a missing one fails the test. With imagemagick, a failure leaves a screenshot in
# ${CTEST_BINARY_DIR:-/tmp}/x11_smoke_failure.png (and the program's output
# beside it in x11_smoke_failure.log).
set -euo pipefail

readonly step_seconds=20   # the longest wait of any single step but the autosave
# The program writes its recovery file this long after a change (half a
# minute unless set); the test allows some more.
export SILENCER_AUTOSAVE_SECONDS=2
readonly autosave_seconds=12
readonly total_seconds=180    # the whole run inside the X server

# The main window's title names the open project first.
readonly main_title="Unbenannt – Schalldämpfer aus Kunststoff"
# xdotool's name search is a regular expression over bytes; the umlauts and
# the dash are matched as "anything" and the exact titles are compared
# afterwards.
readonly main_title_re='^Unbenannt .* Schalld.*mpfer aus Kunststoff$'
readonly pdf_dialog_re='^Als PDF speichern$'
readonly preview_re='^Druckvorschau$'
readonly proposal_title="Vorschlag für Auswahl"
readonly proposal_re='^Vorschlag f.*r Auswahl$'
readonly selection_title="Auslegung nach Anforderung"
readonly selection_re='^Auslegung nach Anforderung$'
readonly save_project_re='^Projekt speichern unter$'
# The export's file dialog, and its question whether to replace a file,
# bear the same title.
readonly export_re='^Exportieren$'

# Where the buttons sit (app/mainwindow.cpp); the central widget starts
# right under the menu bar, whose height is measured at run time.
# The splitter panel's "PDF…": the panel's group box at (3, 45) of the
# central widget, the button at (231, 530) of the box, 20 pixels high and as
# wide as its text (never under 36 pixels); clicked 20 pixels in from its
# left edge, inside it whatever the font.
readonly box_x=3 box_y=45
readonly pdf_x=231 pdf_y=530 pdf_dx=20 pdf_h=20
# A right-click on the splitter panel itself, not on one of its controls:
# where its hidden price box sits, left of the masses (below the proposal
# window, which covers the panels' top).
readonly panel_menu_dx=90 panel_menu_dy=470
# With the position list open below the panels, the panels' lower part is
# scrolled out of sight: an empty spot left of the self-noise line instead.
readonly panel_menu_open_list_dx=20 panel_menu_open_list_dy=330
# "Vorschlag" at (680, 2) of the central widget, 75 x 20 pixels.
readonly vorschlag_x=680 vorschlag_y=2 vorschlag_w=75 vorschlag_h=20

# The flows typed into the flow field (its start value is 5000).
readonly start_flow=8000 proposal_flow=12000
# The insertion loss required at 250 Hz in the selection window, dB.
readonly required_250=20

say() { printf 'x11_smoke: %s\n' "$*"; }

# ---------------------------------------------------------------------------
# Outside the X server: check the tools, make the private directory, start
# Xvfb with this script inside it, and keep what a failure left behind.

outer() {
  if (($# < 1 || $# > 2)); then
    echo "usage: $0 PATH/TO/silencer [PATH/TO/silencer-cli]" >&2
    exit 2
  fi
  local app cli
  app=$(realpath -e -- "$1" 2>/dev/null) || { say "FAILED: program not found: $1"; exit 1; }
  [[ -x "$app" ]] || { say "FAILED: not executable: $app"; exit 1; }
  cli=${2:-$(dirname -- "$app")/../cli/silencer-cli}
  cli=$(realpath -e -- "$cli" 2>/dev/null) || {
    say "FAILED: silencer-cli not found (looked for ${2:-$(dirname -- "$app")/../cli/silencer-cli}); pass it as the second argument"
    exit 1
  }

  local missing=() tool
  for tool in xvfb-run:xvfb xauth:xauth xdotool:xdotool xprop:x11-utils pdftotext:poppler-utils timeout:coreutils; do
    command -v "${tool%%:*}" >/dev/null || missing+=("${tool%%:*} (Debian package ${tool#*:})")
  done
  if ((${#missing[@]})); then
    for tool in "${missing[@]}"; do say "FAILED: missing $tool"; done
    say "install them with: apt-get install xvfb xauth xdotool x11-utils poppler-utils (or bash scripts/deps.sh)"
    exit 1
  fi
  command -v import >/dev/null || say "note: no 'import' (Debian package imagemagick): no screenshot on failure"

  # What a failure leaves behind; none from an earlier run.
  local keep=${CTEST_BINARY_DIR:-/tmp}
  rm -f -- "$keep/x11_smoke_failure.png" "$keep/x11_smoke_failure.log"

  local tmp
  tmp=$(mktemp -d "${TMPDIR:-/tmp}/x11_smoke.XXXXXX")
  # shellcheck disable=SC2064  # the path is fixed now
  trap "rm -rf -- '$tmp'" EXIT

  local started=$SECONDS status=0
  # -noreset: when the killed program was the server's last client, Xvfb
  # would start over and refuse the restarted program for a moment.
  # timeout signals its whole process group on expiry: xvfb-run, Xvfb, the
  # inner script and the program.
  timeout --kill-after=5 "$total_seconds" \
    xvfb-run -a -e "$tmp/xvfb.log" -s "-screen 0 1366x768x24 -noreset" \
    bash "${BASH_SOURCE[0]}" --inside-x "$tmp" "$app" "$cli" || status=$?

  if ((status == 0)); then
    say "passed in $((SECONDS - started)) s"
    return 0
  fi
  if ((status == 124 || status == 137)); then
    say "FAILED: the run took longer than $total_seconds s and was stopped"
  fi
  if [[ -s "$tmp/xvfb.log" ]] && ! [[ -e "$tmp/inner-started" ]]; then
    say "the X server did not start; its log:"
    sed 's/^/  | /' "$tmp/xvfb.log"
  fi
  if [[ -s "$tmp/failure.png" ]] && cp -- "$tmp/failure.png" "$keep/x11_smoke_failure.png" 2>/dev/null; then
    say "screenshot at the failure: $keep/x11_smoke_failure.png"
  fi
  if [[ -e "$tmp/app.log" ]] && cp -- "$tmp/app.log" "$keep/x11_smoke_failure.log" 2>/dev/null; then
    say "program output: $keep/x11_smoke_failure.log"
  fi
  say "failed after $((SECONDS - started)) s"
  exit 1
}

# ---------------------------------------------------------------------------
# Inside the X server.

tmp="" app="" cli="" step=""
app_pid="" app_exit="" # the program's process, its exit status once reaped
main_win=""            # the main window's X id
win_x="" win_y=""      # the main window's top-left corner on the screen
menu_bar=""            # the menu bar's height
found=""               # the window that the last await_window found
pdf_file=""            # the datasheet that the program writes
file_dialog="" preview="" proposal="" # the dialogs' and tool window's X ids
project_file=""        # the project file that the program writes
selection_win=""       # the selection window's X id, while it is open
click_x="" click_y=""  # where the last button was clicked

shot() {
  if command -v import >/dev/null; then import -window root "$1" 2>/dev/null || true; fi
}

app_alive() { [[ -n "$app_pid" ]] && kill -0 "$app_pid" 2>/dev/null; }

app_gone() { ! app_alive; }

# Sets app_exit once the program has ended. Not from a subshell: only this
# shell can wait for its child.
reap() {
  if [[ -n "$app_pid" && -z "$app_exit" ]] && ! app_alive; then
    local s=0
    wait "$app_pid" 2>/dev/null || s=$?
    app_exit=$s
  fi
}

describe_status() {
  local s=$1
  if ((s > 128)); then
    echo "exit status $s, killed by signal $((s - 128)) ($(kill -l "$((s - 128))" 2>/dev/null || echo '?'))"
  else
    echo "exit status $s"
  fi
}

fail() {
  say "FAILED at step $step: $*"
  reap
  if [[ -n "$app_exit" ]]; then
    say "the program is gone: $(describe_status "$app_exit")"
  fi
  shot "$tmp/failure.png"
  if [[ -s "$tmp/app.log" ]]; then
    say "program output (last 30 lines):"
    tail -n 30 "$tmp/app.log" | sed 's/^/  | /'
  fi
  exit 1
}

cleanup_inner() {
  if app_alive; then
    kill -TERM "$app_pid" 2>/dev/null || true
    local i
    for ((i = 0; i < 25; i++)); do app_alive || break; sleep 0.2; done
    if app_alive; then kill -KILL "$app_pid" 2>/dev/null || true; fi
  fi
}

# Polls until "$@" succeeds, the program ends, or step_seconds pass.
# Prints nothing; returns 0 on success, 1 on timeout, 2 if the program ended.
wait_until() {
  local deadline=$((SECONDS + step_seconds))
  while ((SECONDS <= deadline)); do
    "$@" && return 0
    app_alive || return 2
    sleep 0.1
  done
  return 1
}

# The visible windows of the program whose name matches a regex, one id a
# line (--all: both conditions, not either).
windows_named() { xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" 2>/dev/null || true; }

has_window() { [[ -n "$(windows_named "$1")" ]]; }
no_window() { [[ -z "$(windows_named "$1")" ]]; }

# Waits for a window, fails the step if it does not come; sets found.
# An optional third argument says what a timeout may mean.
await_window() {
  local re=$1 what=$2 hint=${3:+ ($3)} r=0
  wait_until has_window "$re" || r=$?
  case $r in
    1) fail "$what did not appear within $step_seconds s$hint" ;;
    2) fail "the program ended while waiting for $what" ;;
  esac
  found=$(windows_named "$re" | head -n 1)
  [[ -n "$found" ]] || fail "$what closed again at once"
}

# Fails unless a window bears exactly the given title.
expect_title() {
  local win=$1 title=$2 name
  name=$(xdotool getwindowname "$win" 2>/dev/null) || fail "cannot read the name of window $win"
  [[ "$name" == "$title" ]] || fail "window $win is titled \"$name\", expected \"$title\""
}

# Sets X, Y, WIDTH, HEIGHT (and WINDOW, SCREEN) of a window; the caller
# declares them local.
geometry() {
  local shell
  shell=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || fail "cannot read the geometry of window $1"
  eval "$shell"
}

# The program's visible windows besides the main window and the tool
# windows it keeps open (proposal, selection): its open menus, dialogs and
# message boxes. Menus and boxes alike bear the main window's title.
popups() {
  xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null |
    grep -vxF -e "$main_win" ${proposal:+-e "$proposal"} ${selection_win:+-e "$selection_win"} || true
}
popup_count() { popups | grep -c . || true; }
popups_are() { [[ "$(popup_count)" == "$1" ]]; }

await_popups() {
  local n=$1 what=$2 r=0
  wait_until popups_are "$n" || r=$?
  case $r in
    1) fail "$what: expected $n open menu(s), found $(popup_count) after $step_seconds s" ;;
    2) fail "the program ended while $what" ;;
  esac
}

# Fails if a window besides the main window (and the proposal window) is
# open while no menu should be: most likely a message box.
expect_no_box() {
  local what=$1 extra w names=""
  extra=$(popups)
  [[ -z "$extra" ]] && return 0
  for w in $extra; do names+=" $w \"$(xdotool getwindowname "$w" 2>/dev/null || echo '?')\""; done
  fail "$what: expected no window besides the main one (a message box?), found:$names"
}

# Typed keys reach the program within milliseconds; a message box that they
# bring up is open within this second. (A box that comes later still shows
# at the next check, once the program has answered later input.)
settle_without_box() {
  local what=$1 i
  for ((i = 0; i < 10; i++)); do
    app_alive || fail "the program ended $what"
    expect_no_box "$what"
    sleep 0.1
  done
}

focused_window() { xdotool getwindowfocus 2>/dev/null || echo "none"; }
has_focus() { [[ "$(focused_window)" == "$1" ]]; }

# Gives a window the keyboard focus, as a window manager does. Qt activates
# the window on the focus event and only then takes keys; the pause lets it
# finish.
focus_window() {
  local win=$1 what=$2 i
  for ((i = 0; i < 20; i++)); do
    has_focus "$win" && break
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    sleep 0.1
  done
  has_focus "$win" || fail "cannot give $what the keyboard focus"
  sleep 0.3
}

# Runs an action until a condition holds, giving each try 3 s. A key that
# reaches a window while Qt is still activating it is lost, so only actions
# that may safely happen twice go here.
keys_until() {
  local what=$1 action=$2 t
  shift 2
  local deadline=$((SECONDS + step_seconds))
  while ((SECONDS <= deadline)); do
    "$action"
    for ((t = 0; t < 30; t++)); do
      "$@" && return 0
      app_alive || fail "the program ended while $what"
      sleep 0.1
    done
    say "($what: no effect yet, once more)"
  done
  fail "$what: no effect within $step_seconds s"
}

press_alt_d() {
  focus_window "$main_win" "the main window"
  xdotool key alt+d
}

# Opens the Datei menu with its mnemonic; its first entry is then active.
open_datei_menu() { keys_until "opening the Datei menu with Alt+D" press_alt_d popups_are 1; }

press_escape() { xdotool key Escape; }

# One menu is open, and it is none of the menus seen before (each menu is a
# window of its own, unmapped when it closes).
datei_menu="" projekt_menu=""
other_menu_open() {
  popups_are 1 && [[ "$(popups)" != "$datei_menu" && "$(popups)" != "$projekt_menu" ]]
}

# The Berechnungen menu is the second right of Datei (Projekt lies
# between); its entry "Auslegung nach Anforderung…" has the mnemonic A.
# Once the window is there, nothing of this runs again.
open_selection_window() {
  has_window "$selection_re" && return 0
  # A menu left open by an earlier try is closed first.
  popups_are 0 || keys_until "closing the menu left open" press_escape popups_are 0
  open_datei_menu
  datei_menu=$(popups | head -n 1) projekt_menu=""
  local which r
  for which in Projekt Berechnungen; do
    xdotool key Right
    r=0
    wait_until other_menu_open || r=$?
    case $r in
      1) fail "Right did not open the $which menu within $step_seconds s" ;;
      2) fail "the program ended while the $which menu was opened" ;;
    esac
    [[ $which == Projekt ]] && projekt_menu=$(popups | head -n 1)
  done
  xdotool key a
}

title_modified() { [[ "$(xdotool getwindowname "$main_win" 2>/dev/null)" == "Unbenannt* – $main_suffix" ]]; }
title_saved() { [[ "$(xdotool getwindowname "$main_win" 2>/dev/null)" == "smoke-projekt – $main_suffix" ]]; }
# In English the title keeps the project's name and loses the German.
title_english() {
  local t
  t=$(xdotool getwindowname "$main_win" 2>/dev/null)
  [[ "$t" == "smoke-projekt – "* && "$t" != *"$main_suffix"* && "$t" != *ä* ]]
}
press_alt_r_down_return() {
  title_english && return 0
  focus_window "$main_win" "the main window"
  xdotool key alt+r
  sleep 0.3
  xdotool key Down Return
}
press_alt_l_return() {
  title_saved && return 0
  focus_window "$main_win" "the main window"
  xdotool key alt+l
  sleep 0.3
  xdotool key Return
}
readonly main_suffix="Schalldämpfer aus Kunststoff"
title_recovered() { [[ "$(xdotool getwindowname "$main_win" 2>/dev/null)" == "smoke-projekt* – $main_suffix" ]]; }
readonly recovery_box_re='^Schalld.*mpfer aus Kunststoff$'

# The recovery files the program keeps in its data folder.
recovery_file_written() { [[ -n "$(find "$XDG_DATA_HOME" -path '*recovery*' -name '*.sdproj' -size +0 2>/dev/null)" ]]; }

# A second position, as take_over_position, into the saved project.
take_over_again() {
  title_recovered && return 0
  panel_menu_take_over "$panel_menu_open_list_dx" "$panel_menu_open_list_dy"
}

answer_recovery_yes() {
  has_window "$recovery_box_re" || return 0
  focus_window "$(windows_named "$recovery_box_re" | head -n 1)" "the recovery question"
  xdotool key Return
}

press_ctrl_s() {
  title_saved && return 0
  focus_window "$main_win" "the main window"
  xdotool key ctrl+s
}

# Right-clicks the splitter panel and takes "Als Position übernehmen", the
# menu's second entry. Once the position is there, nothing runs again.
take_over_position() {
  title_modified && return 0
  panel_menu_take_over "$panel_menu_dx" "$panel_menu_dy"
}

# Right-clicks the splitter panel at (dx, dy) of its box and takes the
# menu's second entry.
panel_menu_take_over() {
  popups_are 0 || keys_until "closing the menu left open" press_escape popups_are 0
  focus_window "$main_win" "the main window"
  click_x=$((win_x + box_x + $1))
  click_y=$((win_y + menu_bar + box_y + $2))
  say "right-clicking the splitter panel at $click_x,$click_y"
  xdotool mousemove --sync "$click_x" "$click_y" click 3
  await_popups 1 "opening the splitter panel's context menu"
  xdotool key Down Down Return
}

press_save_as() {
  has_window "$save_project_re" && return 0
  popups_are 0 || keys_until "closing the menu left open" press_escape popups_are 0
  focus_window "$main_win" "the main window"
  xdotool key alt+p
  await_popups 1 "opening the Projekt menu with Alt+P"
  xdotool key u
}

project_ready() { [[ -s "$project_file" ]]; }

enter_project_name() {
  has_window "$save_project_re" || return 0
  focus_window "$file_dialog" "the file dialog"
  xdotool key ctrl+a
  xdotool type --delay 10 -- "${project_file%.sdproj}"
  xdotool key Return
}

press_export() {
  has_window "$export_re" && return 0
  popups_are 0 || keys_until "closing the menu left open" press_escape popups_are 0
  focus_window "$main_win" "the main window"
  xdotool key alt+p
  await_popups 1 "opening the Projekt menu with Alt+P"
  xdotool key e
}

# The file dialog and, over it, its question whether to replace the file.
replace_question_open() { (($(windows_named "$export_re" | grep -c .) >= 2)); }

enter_export_name() {
  replace_question_open && return 0
  focus_window "$file_dialog" "the export's file dialog"
  xdotool key ctrl+a
  xdotool type --delay 10 -- "$project_file"
  xdotool key Return
}

# "Ja" to the question: Alt+J where Qt speaks German, Alt+Y where its
# translations are missing.
answer_replace_yes() {
  replace_question_open || return 0
  local box
  box=$(windows_named "$export_re" | tail -n 1)
  focus_window "$box" "the question whether to replace the file"
  xdotool key alt+j
  sleep 0.3
  replace_question_open && xdotool key alt+y
  return 0
}

# A box of the program's own (its caption is the program's name).
program_box_open() { has_window "$recovery_box_re"; }
no_program_box() { no_window "$recovery_box_re"; }

press_return_in_box() {
  program_box_open || return 0
  focus_window "$(windows_named "$recovery_box_re" | head -n 1)" "the program's message box"
  xdotool key Return
}

press_escape_in_box() {
  program_box_open || return 0
  focus_window "$(windows_named "$recovery_box_re" | head -n 1)" "the program's question"
  xdotool key Escape
}

press_alt_b_in_box() {
  program_box_open || return 0
  focus_window "$(windows_named "$recovery_box_re" | head -n 1)" "the program's question"
  xdotool key alt+b
}

press_ctrl_s_for_box() {
  program_box_open && return 0
  focus_window "$main_win" "the main window"
  xdotool key ctrl+s
}

escape_selection() {
  has_window "$selection_re" || return 0
  focus_window "$selection_win" "the selection window"
  xdotool key Escape
}

# Types digits into whatever has the keyboard focus: no click, no select-all
# first. Typed twice, they would make another number, so this happens once.
type_into_focus() { xdotool type --delay 20 -- "$1"; }

file_ready() { [[ -s "$pdf_file" ]]; }

# The name field has the focus with the suggested name in it: replaced as a
# whole, the same name may be typed twice.
enter_file_name() {
  has_window "$pdf_dialog_re" || return 0
  focus_window "$file_dialog" "the file dialog"
  xdotool key ctrl+a
  xdotool type --delay 10 -- "$pdf_file"
  xdotool key Return
}

escape_preview() {
  has_window "$preview_re" || return 0
  focus_window "$preview" "the print preview"
  xdotool key Escape
}

# Saves the splitter panel's datasheet through "PDF…" and the file dialog
# into pdf_file and waits for the file.
save_pdf() {
  click_x=$((win_x + box_x + pdf_x + pdf_dx))
  click_y=$((win_y + menu_bar + box_y + pdf_y + pdf_h / 2))
  if [[ -n "$proposal" ]] && has_window "$proposal_re"; then
    # shellcheck disable=SC2034  # all set by getwindowgeometry --shell
    local X Y WIDTH HEIGHT WINDOW SCREEN
    geometry "$proposal"
    if ((click_x >= X && click_x < X + WIDTH && click_y >= Y && click_y < Y + HEIGHT)); then
      fail "the proposal window (${WIDTH}x$HEIGHT at $X,$Y) covers PDF… at $click_x,$click_y"
    fi
  fi
  say "clicking PDF… at $click_x,$click_y"
  xdotool mousemove --sync "$click_x" "$click_y" click 1
  await_window "$pdf_dialog_re" "the file dialog \"Als PDF speichern\"" "did the click at $click_x,$click_y miss PDF…?"
  file_dialog=$found
  keys_until "entering the file name" enter_file_name no_window "$pdf_dialog_re"
  local r=0
  wait_until file_ready || r=$?
  if ((r == 2)); then fail "the program ended after the file name was accepted; no PDF written"; fi
  if ((r == 1)); then fail "no file $pdf_file after $step_seconds s"; fi
  sleep 0.5
  app_alive || fail "the program ended right after writing $pdf_file"
}

# The datasheet in pdf_file shows the given flow with the start-up sizes of
# the splitter panel (MainWindow::start and calc/catalog.hpp): 200/100,
# 600 x 600 x 1000 mm. It holds the designation that the command line
# computes for them, and reads the same as the sheet that the command line
# writes (dates aside).
check_pdf() {
  local flow=$1
  local txt=$tmp/datasheet-$flow.txt
  [[ "$(head -c 5 -- "$pdf_file")" == "%PDF-" ]] || fail "$pdf_file does not start with %PDF-"
  pdftotext -layout "$pdf_file" "$txt" 2>"$tmp/pdftotext.err" ||
    fail "pdftotext cannot read $pdf_file: $(cat "$tmp/pdftotext.err")"
  local flow_line
  flow_line=$(grep -m 1 'Volumenstrom' "$txt" | sed 's/^ *//; s/  */ /g' || true)
  grep -Eq "Volumenstrom[[:space:]]*:[[:space:]]*$flow m³/h" "$txt" ||
    fail "the PDF should show the flow $flow m³/h; its flow line reads \"${flow_line:-(none)}\""
  local selection=(--flow "$flow" --variant 0 --width 600 --height 600 --length 1000)
  local result designation
  result=$("$cli" blx "${selection[@]}") || fail "silencer-cli could not compute the splitter silencer for $flow m³/h"
  designation=${result%%$'\n'*}
  [[ "$designation" == BLX* ]] || fail "unexpected designation from silencer-cli: \"$designation\""
  grep -qF -- "$designation" "$txt" ||
    fail "the PDF does not hold \"$designation\"; its text: $(tr -s ' \n' ' ' <"$txt" | head -c 600)"
  QT_QPA_PLATFORM=offscreen "$cli" datasheet blx "${selection[@]}" --out "$tmp/cli-$flow.pdf" >"$tmp/cli.out" 2>&1 ||
    fail "silencer-cli datasheet failed: $(cat "$tmp/cli.out")"
  pdftotext -layout "$tmp/cli-$flow.pdf" "$tmp/cli-$flow.txt" 2>/dev/null || fail "pdftotext cannot read the command line's sheet"
  local undate='s/[0-9][0-9]\.[0-9][0-9]\.[0-9][0-9][0-9][0-9]/dd.mm.yyyy/g'
  if ! diff -u --label "silencer-cli datasheet --flow $flow" --label "window's PDF" \
    <(sed "$undate" "$tmp/cli-$flow.txt") <(sed "$undate" "$txt") >"$tmp/sheet-$flow.diff"; then
    fail "the window's datasheet differs from the command line's for $flow m³/h and the start-up sizes:
$(head -n 40 "$tmp/sheet-$flow.diff")"
  fi
  say "PDF written, $(stat -c %s -- "$pdf_file") bytes, shows $flow m³/h, holds \"$designation\" and matches silencer-cli's sheet"
}

inner() {
  tmp=$1 app=$2 cli=$3
  : >"$tmp/inner-started"
  trap cleanup_inner EXIT

  # Nothing of the developer's desktop: settings, fonts cache, theme and
  # session bus stay out, and so does the locale. The session bus address
  # names a socket that is not there, so Qt finds no bus at once; unset,
  # libdbus would try to start one through the X server (and, in the
  # sanitizer build, its failed attempt is reported as a leak).
  local home=$tmp/home
  mkdir -p "$home/.config" "$home/.cache" "$home/.local/share" "$home/.local/state" "$tmp/runtime" "$tmp/work"
  chmod 700 "$tmp/runtime"
  export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache
  export XDG_DATA_HOME=$home/.local/share XDG_STATE_HOME=$home/.local/state XDG_RUNTIME_DIR=$tmp/runtime
  unset LANG LANGUAGE LC_ALL LC_MESSAGES LC_CTYPE LC_NUMERIC
  unset XDG_CURRENT_DESKTOP DESKTOP_SESSION DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER
  unset QT_STYLE_OVERRIDE QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_FONT_DPI
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$tmp/runtime/no-bus
  export QT_QPA_PLATFORM=xcb
  # The file dialog opens in the working directory.
  cd "$tmp/work"

  # -- 1 ---------------------------------------------------------------------
  step="1 (start the program)"
  "$app" >"$tmp/app.log" 2>&1 &
  app_pid=$!
  say "display $DISPLAY, program pid $app_pid, files in $tmp"

  # -- 2 ---------------------------------------------------------------------
  step="2 (main window, $start_flow typed at once)"
  await_window "$main_title_re" "the main window \"$main_title\""
  main_win=$found
  expect_title "$main_win" "$main_title"
  # The icon compiled into the program reaches the window manager.
  xprop -id "$main_win" _NET_WM_ICON >"$tmp/icon.txt" 2>&1 || true
  grep -E '^_NET_WM_ICON\(CARDINAL\) = .*Icon \([0-9]+ x [0-9]+\)' "$tmp/icon.txt" >/dev/null ||
    fail "the main window has no icon (_NET_WM_ICON): $(head -c 200 "$tmp/icon.txt")"
  # shellcheck disable=SC2034  # all set by getwindowgeometry --shell
  local X Y WIDTH HEIGHT WINDOW SCREEN
  geometry "$main_win"
  win_x=$X win_y=$Y
  say "main window $main_win at $win_x,$win_y, ${WIDTH}x$HEIGHT"
  # The window takes the keyboard focus as from a window manager; inside it
  # nothing is clicked: the flow field has the focus with its text selected,
  # so the digits replace "5000".
  focus_window "$main_win" "the main window"
  type_into_focus "$start_flow"
  settle_without_box "after typing $start_flow into the new main window"

  # -- 3 ---------------------------------------------------------------------
  step="3 (menu bar)"
  # The Datei menu opens right under the menu bar: its top is where the
  # central widget begins.
  open_datei_menu
  local menu
  menu=$(popups | head -n 1)
  [[ -n "$menu" ]] || fail "the Datei menu closed again at once"
  geometry "$menu"
  menu_bar=$((Y - win_y))
  ((menu_bar >= 10 && menu_bar <= 60)) || fail "implausible menu bar height $menu_bar px (menu at y=$Y, window at y=$win_y)"
  keys_until "closing the Datei menu with Escape" press_escape popups_are 0
  say "menu bar $menu_bar px"

  # -- 4 ---------------------------------------------------------------------
  step="4 (\"PDF…\" of the splitter panel and the file dialog, $start_flow m³/h)"
  pdf_file=$tmp/work/datenblatt-blx-$start_flow.pdf
  save_pdf

  # -- 5 ---------------------------------------------------------------------
  step="5 (the datasheet PDF for the typed $start_flow m³/h)"
  check_pdf "$start_flow"
  expect_no_box "after the datasheet for $start_flow m³/h was written"

  # -- 6 ---------------------------------------------------------------------
  step="6 (Datei › Druckvorschau › Kulissenschalldämpfer BLX)"
  # Entries of Datei: Drucker einrichten, Druckauswahl, Drucken ›,
  # Druckvorschau ›; the submenu's first entry is the splitter silencer.
  open_datei_menu
  xdotool key Down Down Down Right
  await_popups 2 "opening the Druckvorschau submenu"
  xdotool key Return
  await_window "$preview_re" "the print preview \"Druckvorschau\""
  preview=$found
  sleep 0.5
  app_alive || fail "the program ended after opening the preview"
  keys_until "closing the print preview with Escape" escape_preview no_window "$preview_re"
  app_alive || fail "the program ended after the preview was closed"
  say "print preview opened and closed"

  # -- 7 ---------------------------------------------------------------------
  step="7 (\"Vorschlag\", then $proposal_flow typed at once)"
  # The main window is active, as after any work in it; the proposal window
  # opens behind the typing and leaves it so.
  focus_window "$main_win" "the main window"
  click_x=$((win_x + vorschlag_x + vorschlag_w / 2))
  click_y=$((win_y + menu_bar + vorschlag_y + vorschlag_h / 2))
  say "clicking Vorschlag at $click_x,$click_y"
  xdotool mousemove --sync "$click_x" "$click_y" click 1
  await_window "$proposal_re" "the proposal window \"$proposal_title\"" "did the click at $click_x,$click_y miss Vorschlag?"
  proposal=$found
  expect_title "$proposal" "$proposal_title"
  # The program hands the focus back in the same step that shows the
  # window; 3 s is plenty.
  local i
  for ((i = 0; i < 30; i++)); do
    has_focus "$main_win" && break
    app_alive || fail "the program ended after the proposal window opened"
    sleep 0.1
  done
  has_focus "$main_win" ||
    fail "the main window ($main_win) lost the keyboard focus when the proposal window ($proposal) opened; it is on $(focused_window)"
  # No click and no focus_window here: the keys go where the program left
  # the focus (the flow field, its text selected).
  type_into_focus "$proposal_flow"
  settle_without_box "after typing $proposal_flow with the proposal window open"
  has_focus "$main_win" ||
    fail "the keyboard focus left the main window while $proposal_flow was typed; it is on $(focused_window)"
  has_window "$proposal_re" || fail "the proposal window closed while $proposal_flow was typed"
  say "proposal window $proposal shown; the main window kept the focus"

  # -- 8 ---------------------------------------------------------------------
  step="8 (\"PDF…\" of the splitter panel and the file dialog, $proposal_flow m³/h)"
  pdf_file=$tmp/work/datenblatt-blx-$proposal_flow.pdf
  save_pdf
  step="8 (the datasheet PDF for the typed $proposal_flow m³/h)"
  check_pdf "$proposal_flow"
  expect_no_box "after the datasheet for $proposal_flow m³/h was written"

  # -- 9 ---------------------------------------------------------------------
  step="9 (Berechnungen › Auslegung nach Anforderung…, $required_250 dB at 250 Hz)"
  keys_until "opening the selection window with Alt+D, Right, A" open_selection_window has_window "$selection_re"
  selection_win=$(windows_named "$selection_re" | head -n 1)
  [[ -n "$selection_win" ]] || fail "the selection window closed again at once"
  expect_title "$selection_win" "$selection_title"
  # The window opens with the 63 Hz field of the required bands focused;
  # 125 Hz and 250 Hz follow it in the tab order. The keys go once: typed
  # twice, they would make another number.
  focus_window "$selection_win" "the selection window"
  xdotool key Tab Tab
  type_into_focus "$required_250"
  settle_without_box "after typing $required_250 dB at 250 Hz into the selection window"
  has_window "$selection_re" || fail "the selection window closed while $required_250 was typed"
  keys_until "closing the selection window with Escape" escape_selection no_window "$selection_re"
  selection_win=""
  app_alive || fail "the program ended after the selection window was closed"
  expect_no_box "after the selection window was closed"
  say "selection window opened, $required_250 dB typed at 250 Hz, closed"

  # -- 10 --------------------------------------------------------------------
  step="10 (\"Als Position übernehmen\", Projekt › Speichern unter…)"
  # The main window's title as the window system shows it (it moves when
  # the position list opens below the panels).
  keys_until "taking the splitter panel over as a position" take_over_position title_modified
  app_alive || fail "the program ended after the position was taken over"
  geometry "$main_win"
  win_x=$X win_y=$Y
  project_file=$tmp/work/smoke-projekt.sdproj
  keys_until "opening Projekt › Speichern unter… with Alt+P, U" press_save_as has_window "$save_project_re"
  file_dialog=$(windows_named "$save_project_re" | head -n 1)
  keys_until "entering the project's file name" enter_project_name no_window "$save_project_re"
  local r=0
  wait_until project_ready || r=$?
  if ((r == 2)); then fail "the program ended after the project's name was accepted"; fi
  if ((r == 1)); then fail "no file $project_file after $step_seconds s"; fi
  wait_until title_saved ||
    fail "the title reads \"$(xdotool getwindowname "$main_win" 2>/dev/null)\" after saving, expected \"smoke-projekt – $main_suffix\""
  python3 - "$project_file" "$proposal_flow" >"$tmp/project-check.txt" 2>&1 <<'PY' ||
import json, sys
with open(sys.argv[1], encoding="utf-8") as f:
    doc = json.load(f)
assert doc["format"] == "silencer-project", doc.get("format")
positions = doc["positions"]
assert len(positions) == 1, positions
p = positions[0]
assert p["number"] == "1.01" and p["quantity"] == 1, p
want = {"family": "blx", "flow": int(sys.argv[2]), "variant": 0, "width": 600, "height": 600, "length": 1000}
assert p["silencer"] == want, p["silencer"]
PY
    fail "the project file does not hold the position: $(cat "$tmp/project-check.txt")"
  expect_no_box "after the project was saved"
  say "position taken over, project saved as $project_file ($(stat -c %s -- "$project_file") bytes) and read back"

  # -- 11 --------------------------------------------------------------------
  step="11 (Sprache › English, Language › Deutsch)"
  keys_until "switching to English with Alt+R, Down, Enter" press_alt_r_down_return title_english
  app_alive || fail "the program ended after the switch to English"
  expect_no_box "after the switch to English"
  say "English: the title reads \"$(xdotool getwindowname "$main_win")\""
  keys_until "switching back to German with Alt+L, Enter" press_alt_l_return title_saved
  expect_no_box "after the switch back to German"
  say "German again: the title reads \"$(xdotool getwindowname "$main_win")\""

  # -- 12 --------------------------------------------------------------------
  step="12 (killed with unsaved changes, started again, restored)"
  keys_until "taking a second position over" take_over_again title_recovered
  local waited=$SECONDS
  local deadline=$((SECONDS + autosave_seconds))
  until recovery_file_written; do
    ((SECONDS <= deadline)) || fail "no recovery file $autosave_seconds s after the change"
    app_alive || fail "the program ended while the recovery file was due"
    sleep 0.5
  done
  say "recovery file written $((SECONDS - waited)) s after the change"
  # Private: readable by its owner alone, in a folder of the owner's alone.
  local recovery
  recovery=$(find "$XDG_DATA_HOME" -path '*recovery*' -name '*.sdproj' -size +0 | head -n 1)
  [[ $(stat -c %a -- "$recovery") == 600 ]] || fail "the recovery file has mode $(stat -c %a -- "$recovery"), not 600"
  [[ $(stat -c %a -- "$(dirname -- "$recovery")") == 700 ]] ||
    fail "the recovery folder has mode $(stat -c %a -- "$(dirname -- "$recovery")"), not 700"
  kill -KILL "$app_pid"
  wait "$app_pid" 2>/dev/null || true  # a killed child is gone once reaped
  app_pid="" app_exit=""
  "$app" >>"$tmp/app.log" 2>&1 &
  app_pid=$!
  # The X server may still be taking leave of the killed client: a start it
  # refuses ends at once with the program's "no session" message; one more
  # start a second later, and a second refusal fails the step.
  sleep 1
  if app_gone && grep -q "grafische Sitzung" "$tmp/app.log"; then
    say "the X server refused the restarted program; starting it once more"
    wait "$app_pid" 2>/dev/null || true
    sleep 1
    "$app" >>"$tmp/app.log" 2>&1 &
    app_pid=$!
  fi
  await_window "$main_title_re" "the main window after the restart"
  main_win=$found
  await_window "$recovery_box_re" "the question whether to restore the project"
  keys_until "answering the recovery question with Enter (Ja)" answer_recovery_yes no_window "$recovery_box_re"
  wait_until title_recovered ||
    fail "the title reads \"$(xdotool getwindowname "$main_win" 2>/dev/null)\" after restoring, expected \"smoke-projekt* – $main_suffix\""
  keys_until "saving the restored project with Ctrl+S" press_ctrl_s title_saved
  python3 - "$project_file" >"$tmp/project-check.txt" 2>&1 <<'PY' ||
import json, sys
with open(sys.argv[1], encoding="utf-8") as f:
    doc = json.load(f)
positions = doc["positions"]
assert [p["number"] for p in positions] == ["1.01", "1.02"], positions
assert positions[0]["silencer"] == positions[1]["silencer"], positions
PY
    fail "the restored and saved project does not hold both positions: $(cat "$tmp/project-check.txt")"
  expect_no_box "after the restored project was saved"
  say "killed, started again, restored and saved: both positions in $project_file"

  # -- 13 --------------------------------------------------------------------
  step="13 (Projekt › Exportieren… onto the project's own file)"
  local before
  before=$(sha256sum <"$project_file")
  keys_until "opening Projekt › Exportieren… with Alt+P, E" press_export has_window "$export_re"
  file_dialog=$(windows_named "$export_re" | head -n 1)
  keys_until "entering the project's own file name" enter_export_name replace_question_open
  keys_until "answering Ja to the question whether to replace it" answer_replace_yes program_box_open
  keys_until "closing the refusal with Enter" press_return_in_box no_program_box
  wait_until no_window "$export_re" || fail "the export's dialog stayed open after the refusal"
  app_alive || fail "the program ended after the export was refused"
  [[ "$(sha256sum <"$project_file")" == "$before" ]] || fail "the export changed the project file $project_file"
  title_saved || fail "the title reads \"$(xdotool getwindowname "$main_win" 2>/dev/null)\" after the refused export"
  expect_no_box "after the refused export"
  say "export onto the project's own file refused; the file is unchanged"

  # -- 14 --------------------------------------------------------------------
  step="14 (the file changed by another program, then Ctrl+S)"
  python3 - "$project_file" <<'PY' || fail "cannot change $project_file as another program would"
import json, sys
with open(sys.argv[1], encoding="utf-8") as f:
    doc = json.load(f)
doc["positions"][0]["name"] = "von einem anderen Programm"
with open(sys.argv[1], "w", encoding="utf-8") as f:
    json.dump(doc, f)
PY
  before=$(sha256sum <"$project_file")
  keys_until "taking a third position over" take_over_again title_recovered
  keys_until "saving with Ctrl+S over the changed file" press_ctrl_s_for_box program_box_open
  keys_until "cancelling the save with Escape" press_escape_in_box no_program_box
  [[ "$(sha256sum <"$project_file")" == "$before" ]] || fail "the cancelled save changed $project_file"
  title_recovered || fail "the title reads \"$(xdotool getwindowname "$main_win" 2>/dev/null)\" after the cancelled save"
  keys_until "saving with Ctrl+S once more" press_ctrl_s_for_box program_box_open
  keys_until "answering Überschreiben with Alt+B" press_alt_b_in_box title_saved
  python3 - "$project_file" >"$tmp/project-check.txt" 2>&1 <<'PY' ||
import json, sys
with open(sys.argv[1], encoding="utf-8") as f:
    doc = json.load(f)
positions = doc["positions"]
assert [p["number"] for p in positions] == ["1.01", "1.02", "1.03"], positions
assert all(p.get("name", "") != "von einem anderen Programm" for p in positions), positions
PY
    fail "the overwritten project file does not hold the three positions: $(cat "$tmp/project-check.txt")"
  expect_no_box "after the project was saved over the changed file"
  say "a save over a file changed on disk asked first; cancelled, then overwritten with three positions"

  # -- 15 --------------------------------------------------------------------
  step="15 (Datei › Beenden)"
  open_datei_menu
  xdotool key Up Return  # up from the first entry wraps to the last
  local r=0
  wait_until app_gone || r=$?
  if ((r == 1)); then fail "the program still runs $step_seconds s after Datei › Beenden"; fi
  reap
  if ((app_exit != 0)); then fail "the program ended with $(describe_status "$app_exit")"; fi
  say "program ended with exit status 0"
}

if [[ "${1:-}" == "--inside-x" ]]; then
  shift
  inner "$@"
else
  outer "$@"
fi

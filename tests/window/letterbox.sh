# Sourced by the window tests: where the game is in the window $window, as the runner letterboxes
# it (the game, 768 x 1024, and the strip, 768 x 216 below it, scaled to fit at their proportions
# and centred).
# letterbox: sets WIDTH HEIGHT (the window), gx gy gw gh (the game) and sh (the strip's height).
letterbox() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    read -r gx gy gw gh sh < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'function r(v) { return int(v + 0.5) }
        BEGIN { s = w / 768 < h / 1240 ? w / 768 : h / 1240; gw = r(768 * s); ch = r(1240 * s); gh = r(1024 * s)
                printf "%d %d %d %d %d\n", int((w - gw) / 2), int((h - ch) / 2), gw, gh, ch - gh }')
}
# px X Y: a design point (origin bottom-left) as a window pixel, through the last letterbox.
px() { awk -v x="$1" -v y="$2" -v gx="$gx" -v gy="$gy" -v gw="$gw" -v gh="$gh" \
    'BEGIN { printf "%d %d", gx + x * gw / 768, gy + (1024 - y) * gh / 1024 }'; }

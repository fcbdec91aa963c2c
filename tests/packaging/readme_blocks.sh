# Sourced by the packaging checks: the steps and the example that README.md
# gives, as its indented blocks. A block is the indented lines after a line
# `<!-- test: NAME -->` (blank lines inside it kept).

# readme_block FILE NAME: the lines of the block NAME in FILE, its
# indentation removed; fails unless FILE marks exactly one such block.
readme_block() {
    awk -v file="$1" -v name="$2" '
        { line[NR] = $0 }
        { text = $0; gsub(/^[ \t]+|[ \t]+$/, "", text) }
        text == "<!-- test: " name " -->" { marks++; at = NR }
        END {
            if (marks != 1) {
                printf "%s: %d marks for the step %s, not one\n", file, marks, name > "/dev/stderr"
                exit 1
            }
            i = at + 1
            while (i <= NR && line[i] ~ /^[ \t]*$/) i++
            n = 0
            while (i <= NR && (line[i] ~ /^    / || line[i] ~ /^[ \t]*$/)) body[++n] = line[i++]
            while (n > 0 && body[n] ~ /^[ \t]*$/) n--
            if (n == 0) {
                printf "%s: no indented block after the mark for %s\n", file, name > "/dev/stderr"
                exit 1
            }
            indent = -1
            for (k = 1; k <= n; k++) {
                if (body[k] !~ /^[ \t]*$/) {
                    match(body[k], /^ */)
                    if (indent < 0 || RLENGTH < indent) indent = RLENGTH
                }
            }
            for (k = 1; k <= n; k++) print substr(body[k], indent + 1)
        }' "$1"
}

# readme_example FILE: what the program prints for the example, the listing
# and the settings word, as the example block of FILE shows it (without the
# example target's own last line, which starts with "-- ").
readme_example() {
    readme_block "$1" example-output | grep -v '^-- '
}

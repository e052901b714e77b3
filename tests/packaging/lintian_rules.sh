# Sourced by the package checks, which define fail(): what every package of
# ours must pass beyond lintian's errors (and warnings, where asked).
# lintian_built_clean LINTIAN_OUTPUT HARDENED: no section that stripping
# drops and, where HARDENED is 1, no hardening feature missing, read from
# the information tags that name them.  Sets lintian_hardened to
# ", hardened" when checked, "" when not.
lintian_built_clean() {
    if grep -q '^[EWI]: .*binary-has-unneeded-section' "$1"; then
        cat "$1"; fail "lintian finds sections that stripping drops"
    fi
    lintian_hardened=
    if [ "$2" -eq 1 ]; then
        if grep -q '^[EWI]: .*hardening-' "$1"; then cat "$1"; fail "lintian finds a hardening feature missing"; fi
        lintian_hardened=", hardened"
    fi
}

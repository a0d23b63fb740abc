"""The Touchstone files that Debian's python3-scikit-rf ships, for the tests that check the
program against scikit-rf on them."""

import os

# Files whose S-parameters our reader takes at the option line's impedance while
# scikit-rf applies per-port impedances from comments: they differ by design.
BY_DESIGN = ("HFSS_", "hfss_oneport", "hfss_twoport", "hfss_18.2", "hfss_19.2",
             "hfss_threeport_DB", "hfss_threeport_MA", "wr1p5_1in_swg_")


def touchstone_files(skrf):
    """Every .sNp file (one digit N) of the package's test and data folders, sorted."""
    root = os.path.dirname(skrf.__file__)
    found = []
    for folder in ("tests", "io/tests", "data", "media/tests", "calibration/tests"):
        for dirpath, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                ext = os.path.splitext(name)[1].lower()
                if len(ext) == 4 and ext.startswith(".s") and ext.endswith("p") and ext[2].isdigit():
                    found.append(os.path.join(dirpath, name))
    return sorted(found)

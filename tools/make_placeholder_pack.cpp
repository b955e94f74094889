// Writes the placeholder asset pack for the asset manifest (see docs/assets.md):
//   make_placeholder_pack --manifest assets/manifest.json --out build/assets/pack [--font FILE]
#include "PlaceholderPack.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

// Also printed by usage(), so the help text follows any change made here.
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Returns 2 for main to pass on as the exit status, keeping a bad command line distinct from 1, a
// run that failed.
int usage() {
    std::cerr << "usage: make_placeholder_pack --manifest FILE --out DIR [--font FILE]\n"
                 "  Writes a labelled stand-in for every asset the manifest names into DIR.\n"
                 "  --font  the font drawn on the pictures and copied for every font (default "
              << kDefaultFont << ")\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string manifest, out, font = kDefaultFont;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Points at the variable the option fills, or null for an unknown option. A repeated
        // option overwrites the earlier value, so the last one wins.
        std::string* target = arg == "--manifest" ? &manifest
                              : arg == "--out"    ? &out
                              : arg == "--font"   ? &font
                                                  : nullptr;
        // Checked before ++i steps onto the value: with "--out" as the last argument, i + 1 equals
        // argc and argv[i + 1] holds no string.
        if (!target || i + 1 >= argc) return usage();
        *target = argv[++i];
    }
    // Catches an omitted option and an explicitly empty value alike.
    if (manifest.empty() || out.empty()) return usage();

    std::ifstream in(manifest, std::ios::binary);
    if (!in) {
        std::cerr << "make_placeholder_pack: cannot read the manifest " << manifest << '\n';
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    // Messages go to stderr, which leaves stdout with just the summary line.
    tools::PlaceholderPack pack(
        font, [](const std::string& line) { std::cerr << "make_placeholder_pack: " << line << '\n'; });
    // The summary is printed even when write() returns false; only the exit status tells the two
    // apart.
    const bool ok = pack.write(text.str(), out);
    const tools::PackCounts& n = pack.counts();
    std::cout << "make_placeholder_pack: " << n.pictures << " pictures, " << n.sounds << " sounds, " << n.particles
              << " particles, " << n.fonts << " fonts, " << n.skeletons << " skeletons (" << n.atlases
              << " atlases) in " << out << '\n';
    return ok ? 0 : 1;
}

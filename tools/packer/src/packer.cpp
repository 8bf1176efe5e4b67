/*
 * Turns a JSON manifest and the source files it names into one zip bundle, driven by Options and
 * summed up in a Report. packBundle works in stages: manifest entries become Entry records, their
 * bytes are copied or made by external tools through a cache, small pictures are merged onto atlas
 * pages, and everything is zipped with a generated manifest.json. The stages share the Entry list
 * and later ones keep pointers into it, so its order and size must not change once it is sorted.
 * Faults collect in an errors list checked between stages, so later code can rely on earlier
 * checks.
 */
#include "packer/packer.hpp"

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "atlas.hpp"
#include "util.hpp"

namespace packer {

using nlohmann::json;

namespace {

// 2020-01-01 00:00:00 UTC: any fixed stamp will do, it only has to never change.
constexpr std::time_t kZipTime = 1577836800;

// How an entry's bytes come about. Svg, Sfx and Score go through an external tool in
// Generators::make; the others are read from the source file unchanged.
enum class Maker { Svg, Png, Sfx, Score, Wav, Ogg, Json, Font };

// One asset, filled in two steps: readManifest sets the fields taken from the manifest, then
// packBundle or Generators::make fills the byte strings, which are moved out again when the
// archive's file list is built.
struct Entry {
    std::string name;
    std::string kind;
    std::string sourceText;  // as written in the manifest, for messages
    fs::path source;
    Maker maker = Maker::Json;
    // Stays empty for a PNG without a "size", but an SVG that passed readManifest has it, which is
    // why make can dereference it unchecked.
    std::optional<Size> size;
    // Three states: true asks for an atlas page, false keeps the picture whole, and empty lets
    // packBundle decide by the picture's size.
    std::optional<bool> atlas;
    // Kept as json rather than double so the output manifest repeats the number as it was written:
    // 100 stays 100 and does not become 100.0.
    json ppu = 100;
    json pivot = json::array({0.5, 0.5});
    std::optional<json> border;
    bool stream = false;
    fs::path licence;

    std::string bytes;  // the made file
    std::string licenceBytes;
    // Extension of the made file, not of the source: "logo.svg" gives ".png" and
    // "theme.score.json" gives ".ogg".
    std::string fileExt;
};

bool endsWith(const std::string& s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Picks the maker by the end of the file name, ignoring case. ext is written only on a match, so
// on nullopt it keeps its earlier value.
std::optional<Maker> makerFor(const std::string& source, std::string& ext) {
    std::string lower = source;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    struct Rule {
        std::string_view suffix;
        Maker maker;
        std::string_view ext;
    };
    // The first match wins, so the longer suffixes must stay ahead of ".json". With ".json" first,
    // "jump.sfx.json" would be copied as plain JSON instead of being made into a ".wav".
    static const Rule rules[] = {
        {".sfx.json", Maker::Sfx, ".wav"}, {".score.json", Maker::Score, ".ogg"}, {".json", Maker::Json, ".json"},
        {".svg", Maker::Svg, ".png"},      {".png", Maker::Png, ".png"},          {".wav", Maker::Wav, ".wav"},
        {".ogg", Maker::Ogg, ".ogg"},      {".ttf", Maker::Font, ".ttf"},         {".otf", Maker::Font, ".otf"}};
    for (const auto& r : rules)
        if (endsWith(lower, r.suffix)) {
            ext = r.ext;
            return r.maker;
        }
    return std::nullopt;
}

// Guards against a source whose output does not suit the declared kind, such as "audio" from a
// ".png". An unknown kind accepts nothing, so it is reported through the same message.
bool kindAccepts(const std::string& kind, Maker m) {
    if (kind == "image") return m == Maker::Svg || m == Maker::Png;
    if (kind == "audio") return m == Maker::Sfx || m == Maker::Score || m == Maker::Wav || m == Maker::Ogg;
    if (kind == "text" || kind == "labels") return m == Maker::Json;
    if (kind == "font") return m == Maker::Font;
    return false;
}

// The name becomes a file name inside the archive, so separators and characters that some file
// systems forbid are out. "manifest" is reserved because packBundle writes its own manifest.json.
bool validName(const std::string& name) {
    if (name.empty() || name[0] == '.' || name == "manifest") return false;
    return name.find_first_of("/\\:*?\"<>|") == std::string::npos;
}

// The range is tested as long long, so a huge number is rejected here before a caller narrows it
// to int. For max 16384, 0 and 16385 both fail.
bool isPositiveInt(const json& j, int max) {
    return j.is_number_integer() && j.get<long long>() > 0 && j.get<long long>() <= max;
}

fs::path resolve(const fs::path& root, const std::string& source) {
    fs::path p(source);
    return p.is_absolute() ? p : root / p;
}

// The executable a bare name would run, so it can be listed as an input and hashed.
fs::path findExecutable(const fs::path& tool) {
    // A path with a folder in it is not searched for, as a shell would do. If the search below
    // finds nothing, the bare name comes back and the caller has to test whether it is a file.
    if (tool.empty() || tool.has_parent_path()) return tool;
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty PATH element stands for the current folder: "/usr/bin::/bin" tries /usr/bin,
        // then ".", then /bin.
        fs::path candidate = fs::path(dir.empty() ? "." : dir) / tool;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return tool;
}

// Puts the whole list into one PackError, one fault to a line, so a user can mend several entries
// after a single run. It does not return, so code after a call may assume the list was empty.
[[noreturn]] void refuse(const std::string& bundle, const std::vector<std::string>& errors) {
    std::string message = "bundle '" + bundle + "' refused:";
    for (const auto& e : errors) message += "\n  - " + e;
    throw PackError(message);
}

std::string quoteAsset(const std::string& name) { return "asset '" + name + "'"; }

// Reads {"items":[{"key":..,"value":..}]} and returns its keys; shape faults go to errors.
std::set<std::string> tableKeys(const json& table, const std::string& name, std::vector<std::string>& errors) {
    std::set<std::string> keys;
    if (!table.is_object() || !table.contains("items") || !table["items"].is_array()) {
        errors.push_back("text table '" + name + "' is not an object with an \"items\" array");
        return keys;
    }
    std::size_t i = 0;
    for (const auto& item : table["items"]) {
        // A bad item is reported by its position, counted from 0, and skipped; the scan goes on so
        // that later faults in the table show up too.
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string() || !item.contains("value") ||
            !item["value"].is_string()) {
            errors.push_back("text table '" + name + "': item " + std::to_string(i) +
                             " needs a string \"key\" and a string \"value\"");
        } else if (!keys.insert(item["key"].get<std::string>()).second) {
            // The game stops loading texts on a repeated key, so catch it here.
            errors.push_back("text table '" + name + "' repeats the key '" + item["key"].get<std::string>() + "'");
        }
        ++i;
    }
    return keys;
}

std::string joinNames(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

void compareTables(const json& fr, const json& en, std::vector<std::string>& errors) {
    // tableKeys adds its own faults to errors, and the comparison still runs on the keys it could
    // read. std::set hands them over sorted, which set_difference requires.
    auto frKeys = tableKeys(fr, "fr", errors);
    auto enKeys = tableKeys(en, "en", errors);
    std::vector<std::string> onlyFr, onlyEn;
    std::set_difference(frKeys.begin(), frKeys.end(), enKeys.begin(), enKeys.end(), std::back_inserter(onlyFr));
    std::set_difference(enKeys.begin(), enKeys.end(), frKeys.begin(), frKeys.end(), std::back_inserter(onlyEn));
    if (!onlyFr.empty() || !onlyEn.empty()) {
        std::string msg = "text tables 'fr' and 'en' do not hold the same keys:";
        if (!onlyFr.empty()) msg += " only in 'fr': " + joinNames(onlyFr) + ";";
        if (!onlyEn.empty()) msg += " only in 'en': " + joinNames(onlyEn) + ";";
        // Both optional parts end in ";", so one is left over at the end. The enclosing condition
        // ensures that at least one part was added.
        msg.pop_back();
        errors.push_back(msg);
    }
}

// The main manifest and its fragments "<bundle>.<part>.json" beside it, so that separate families of assets
// (effects, player pictures) can be listed in files of their own.
std::vector<fs::path> manifestParts(const fs::path& manifest) {
    std::vector<fs::path> parts{manifest};
    std::error_code ec;
    const std::string prefix = manifest.stem().string() + ".";
    std::vector<fs::path> fragments;
    // With the error_code overload a folder that cannot be opened gives an empty loop, leaving
    // just the main manifest.
    for (const auto& f : fs::directory_iterator(manifest.parent_path(), ec)) {
        const std::string n = f.path().filename().string();
        // The 5 is the length of ".json", and the strict comparison demands a part name in
        // between. For "ui.json" the prefix is "ui." (3 characters), so a name needs more than 8:
        // "ui.fx.json" has 10 and counts, while "ui.json" itself has 7 and is not read twice.
        if (f.is_regular_file() && n.size() > prefix.size() + 5 && n.rfind(prefix, 0) == 0 &&
            f.path().extension() == ".json")
            fragments.push_back(f.path());
    }
    // Directory order is unspecified; sorting makes entry numbers in messages the same from run to
    // run.
    std::sort(fragments.begin(), fragments.end());
    parts.insert(parts.end(), fragments.begin(), fragments.end());
    return parts;
}

// Merges the manifest parts and checks them entry by entry. A part that cannot be read or lacks
// its array ends the work at once, while a faulty entry is noted and the loop goes on. The
// returned list can hold entries with faults, so the caller must look at errors before using it.
std::vector<Entry> readManifest(const Options& opt, std::vector<std::string>& errors) {
    std::vector<Entry> entries;
    json doc = json::object();
    doc["assets"] = json::array();
    for (const fs::path& part : manifestParts(opt.manifest)) {
        json partDoc;
        try {
            partDoc = json::parse(readFile(part));
        } catch (const std::exception& e) {
            errors.push_back("manifest " + part.string() + " does not parse: " + e.what());
            return entries;
        }
        if (!partDoc.is_object() || !partDoc.contains("assets") || !partDoc["assets"].is_array()) {
            errors.push_back("manifest " + part.string() + " needs an \"assets\" array");
            return entries;
        }
        if (partDoc.contains("bundle") && partDoc["bundle"] != opt.bundle)
            errors.push_back("manifest " + part.string() + " says it is for bundle " + partDoc["bundle"].dump());
        // Pouring the parts into one array lets the duplicate check below work across files. It
        // also means that "entry N" counts through the parts in order, not from 0 in each.
        for (auto& a : partDoc["assets"]) doc["assets"].push_back(a);
    }

    std::set<std::string> seen;
    std::size_t index = 0;
    for (const auto& a : doc["assets"]) {
        const std::string where = "entry " + std::to_string(index++);
        if (!a.is_object()) {
            errors.push_back(where + " is not an object");
            continue;
        }
        // A missing key and a value that is not a string both give nullopt, so they share one
        // message.
        auto str = [&](const char* key) -> std::optional<std::string> {
            if (a.contains(key) && a[key].is_string()) return a[key].get<std::string>();
            return std::nullopt;
        };
        Entry e;
        auto name = str("name");
        if (!name) {
            errors.push_back(where + " has no \"name\"");
            continue;
        }
        e.name = *name;
        const std::string who = quoteAsset(e.name);
        if (!validName(e.name)) {
            errors.push_back(who + ": the name cannot be used as a file name");
            continue;
        }
        // The name is recorded before the other fields are checked, so a second entry is called a
        // duplicate even if the first one turns out faulty.
        if (!seen.insert(e.name).second) {
            errors.push_back(who + " is listed twice (duplicate name)");
            continue;
        }
        auto kind = str("kind");
        auto source = str("source");
        if (!kind) errors.push_back(who + " has no \"kind\"");
        if (!source) errors.push_back(who + " has no \"source\"");
        // Both absences are reported before giving up, since the steps below need kind and source
        // together.
        if (!kind || !source) continue;
        e.kind = *kind;
        e.sourceText = *source;
        e.source = resolve(opt.assetsRoot, *source);

        auto maker = makerFor(*source, e.fileExt);
        if (!maker) {
            errors.push_back(who + ": no generator makes '" + *source + "'");
            continue;
        }
        e.maker = *maker;
        if (!kindAccepts(e.kind, e.maker)) {
            errors.push_back(who + ": kind \"" + e.kind + "\" cannot be made from '" + *source + "'");
            continue;
        }
        std::error_code ec;
        // A missing source does not skip the entry, so its remaining options are still checked in
        // the same run.
        if (!fs::is_regular_file(e.source, ec))
            errors.push_back(who + ": source '" + *source + "' does not exist (" + e.source.string() + ")");

        if (e.kind == "image") {
            if (a.contains("size")) {
                const auto& s = a["size"];
                if (s.is_array() && s.size() == 2 && isPositiveInt(s[0], 16384) && isPositiveInt(s[1], 16384))
                    e.size = Size{s[0].get<int>(), s[1].get<int>()};
                else
                    errors.push_back(who + ": \"size\" must be [width, height] in pixels");
            } else if (e.maker == Maker::Svg) {
                // A vector picture is rendered to order, so the tool needs a target size; a PNG
                // brings its own pixels and may leave it out.
                errors.push_back(who + ": an SVG source needs \"size\": [width, height]");
            }
            if (a.contains("atlas")) {
                if (a["atlas"].is_boolean())
                    e.atlas = a["atlas"].get<bool>();
                else
                    errors.push_back(who + ": \"atlas\" must be true or false");
            }
            if (a.contains("ppu")) {
                if (a["ppu"].is_number() && a["ppu"].get<double>() > 0)
                    e.ppu = a["ppu"];
                else
                    errors.push_back(who + ": \"ppu\" must be a positive number");
            }
            if (a.contains("pivot")) {
                const auto& p = a["pivot"];
                if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
                    e.pivot = p;
                else
                    errors.push_back(who + ": \"pivot\" must be [x, y]");
            }
            if (a.contains("border")) {
                const auto& b = a["border"];
                // Whole pixels from 0 up; a zero side is allowed, unlike in "size".
                bool ok = b.is_array() && b.size() == 4 && std::all_of(b.begin(), b.end(), [](const json& v) {
                              return v.is_number_integer() && v.get<long long>() >= 0;
                          });
                if (ok)
                    e.border = b;
                else
                    errors.push_back(who + ": \"border\" must be [left, bottom, right, top] in pixels");
            }
        }
        if (e.kind == "audio" && a.contains("stream")) {
            if (a["stream"].is_boolean())
                e.stream = a["stream"].get<bool>();
            else
                errors.push_back(who + ": \"stream\" must be true or false");
        }
        if (e.maker == Maker::Font) {
            auto licence = str("licence");
            if (!licence) {
                errors.push_back(who + ": a font needs its \"licence\" file");
            } else {
                e.licence = resolve(opt.assetsRoot, *licence);
                if (!fs::is_regular_file(e.licence, ec))
                    errors.push_back(who + ": licence '" + *licence + "' does not exist");
            }
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

// A resolved generator program, stored once for each Maker in Generators.
struct Tool {
    fs::path path;
    std::string identity;  // hash of the executable, so a rebuilt tool invalidates its outputs
};

// Runs the external tools and keeps their results in workDir/cache. One object serves several
// worker threads at once, with mutex_ guarding the tool table. It holds a reference to the
// Options, which must outlive it.
class Generators {
public:
    Generators(const Options& opt) : opt_(opt), cacheDir_(opt.workDir / "cache") { fs::create_directories(cacheDir_); }

    // Finds and hashes a tool on first use, then answers from tools_. Returns nullptr if none is
    // configured or its file is not found. A Maker other than Svg or Sfx falls through to
    // musicgen, so callers pass just the three generated kinds.
    const Tool* tool(Maker m) {
        // Held through the search and the hashing, so workers that start together wait for one
        // result instead of reading the same executable several times.
        std::lock_guard lock(mutex_);
        fs::path configured = m == Maker::Svg ? opt_.rsvgConvert : m == Maker::Sfx ? opt_.sfxgen : opt_.musicgen;
        if (configured.empty()) return nullptr;
        auto it = tools_.find(m);
        if (it == tools_.end()) {
            Tool t;
            t.path = findExecutable(configured);
            std::error_code ec;
            if (!fs::is_regular_file(t.path, ec)) return nullptr;
            t.identity = Hasher().add(readFile(t.path)).hex();
            it = tools_.emplace(m, std::move(t)).first;
        }
        // The pointer stays valid after the lock is released, because std::map does not move its
        // elements when others are inserted.
        return &it->second;
    }

    // Makes e.bytes, from the cache when the same source went through the same tool with
    // the same options. Returns true on a cache hit.
    bool make(Entry& e) {
        const char* toolName = e.maker == Maker::Svg ? "rsvg-convert" : e.maker == Maker::Sfx ? "sfxgen" : "musicgen";
        const Tool* t = tool(e.maker);
        if (!t)
            throw PackError(
                quoteAsset(e.name) + ": source '" + e.sourceText + "' needs " + toolName + ", but this build has no " +
                toolName +
                (e.maker == Maker::Svg ? " (install librsvg2-bin)" : " tool (tools/" + std::string(toolName) + ")"));
        std::string source = readFile(e.source);
        std::vector<std::string> options;
        if (e.maker == Maker::Svg)
            options = {"-w", std::to_string(e.size->w), "-h", std::to_string(e.size->h), "-f", "png"};
        Hasher h;
        // The key covers whatever is passed to the tool: its name and hash, the options and the
        // source bytes. addField puts a length before each value so neighbours cannot run
        // together. Asking for an SVG at 128 instead of 64 pixels wide thus gives another key and
        // a new rendering. An input added later must go in here too, or stale files would be
        // served.
        h.addField("packer-cache-1").addField(toolName).addField(t->identity);
        for (const auto& o : options) h.addField(o);
        h.addField(source);
        const fs::path cached = cacheDir_ / (h.hex() + e.fileExt);
        std::error_code ec;
        if (fs::is_regular_file(cached, ec)) {
            e.bytes = readFile(cached);
            return true;
        }

        static std::atomic<unsigned> counter{0};
        // The process id separates packers sharing the folder, and the counter separates threads
        // of this one, so no two running jobs write to the same temporary file.
        const std::string unique = std::to_string(getpid()) + "-" + std::to_string(counter++);
        const fs::path out = cacheDir_ / ("tmp-" + unique + e.fileExt);
        const fs::path log = cacheDir_ / ("tmp-" + unique + ".log");
        std::vector<std::string> argv{t->path.string()};
        if (e.maker == Maker::Svg) {
            argv.insert(argv.end(), options.begin(), options.end());
            argv.insert(argv.end(), {"-o", out.string(), e.source.string()});
        } else {
            // The two sound tools take just the source and the output path, in that order.
            argv.insert(argv.end(), {e.source.string(), out.string()});
        }
        ProcessResult r = runProcess(argv, log);
        // Exit code 0 is not enough: a missing or empty output counts as failure too, which keeps
        // it from entering the cache and being served on later runs.
        if (r.exitCode != 0 || !fs::is_regular_file(out, ec) || fs::file_size(out, ec) == 0) {
            fs::remove(out, ec);
            // Keeps the end of a long log, where the final error usually stands: of 2500 bytes the
            // last 2000 are shown after "...".
            std::string output = r.output.size() > 2000 ? "..." + r.output.substr(r.output.size() - 2000) : r.output;
            throw PackError(quoteAsset(e.name) + ": " + toolName + " failed on '" + e.sourceText + "' (exit " +
                            std::to_string(r.exitCode) + ")" + (output.empty() ? "" : ":\n" + output));
        }
        e.bytes = readFile(out);
        // The finished file gets its cache name by a rename within one folder, so another packer
        // sees either no file or a complete one.
        fs::rename(out, cached);
        return false;
    }

    // Reads tools_ without taking the lock, so call it after the workers have finished. Tools at
    // relative paths are left out of the list.
    std::vector<fs::path> usedTools() const {
        std::vector<fs::path> out;
        for (const auto& [m, t] : tools_)
            if (t.path.is_absolute()) out.push_back(t.path);
        return out;
    }

private:
    const Options& opt_;
    fs::path cacheDir_;
    std::mutex mutex_;
    std::map<Maker, Tool> tools_;
};

std::string escapeDepPath(const std::string& p) {
    std::string out;
    for (char c : p) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

// Writes one rule with the archive as target and the inputs as prerequisites, so the build runs
// the packer again when one of them changes. Paths are made absolute so that the rule does not
// depend on the working folder.
void writeDepfile(const Options& opt, const std::vector<fs::path>& inputs) {
    std::string text = escapeDepPath(fs::absolute(opt.output).string()) + ":";
    for (const auto& in : inputs) text += " \\\n  " + escapeDepPath(fs::absolute(in).lexically_normal().string());
    text += "\n";
    writeFileAtomic(opt.depfile, text);
}

// Reads one name per line, trimming blanks and the "\r" of Windows line ends. A "#" starts a
// comment only as the first visible character, so "a # b" is a name. A file that cannot be opened
// gives an empty list.
std::vector<std::string> readRequired(const fs::path& path) {
    std::vector<std::string> names;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        names.push_back(line.substr(start));
    }
    return names;
}

// Builds the archive in a temporary file and renames it into place at the end, so readers do not
// meet a half-written one. Identical input should give identical bytes, hence the sorted std::map
// and the fixed time and permissions.
void writeZip(const fs::path& path, const std::map<std::string, std::string>& files) {
    // zip_file_set_mtime converts through local time; pin the zone so the bytes do not
    // depend on the machine.
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the new zone. The change holds for the whole process, not just
    // this function.
    tzset();
    fs::path tmp = path;
    tmp += ".tmp" + std::to_string(getpid());
    std::error_code ec;
    fs::remove(tmp, ec);
    int err = 0;
    zip_t* za = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za) throw std::runtime_error("cannot create " + tmp.string());
    for (const auto& [name, bytes] : files) {
        // The final 0 tells libzip not to take ownership of the buffer. It reads the bytes as late
        // as zip_close, so the map must stay alive and unchanged until then.
        zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
        zip_int64_t idx = src ? zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            // A successful zip_file_add takes over the source; after a failed one it is still ours
            // to free. The message is copied out before zip_discard destroys the archive that
            // holds it.
            if (src) zip_source_free(src);
            std::string msg = zip_strerror(za);
            zip_discard(za);
            throw std::runtime_error("cannot add " + name + " to " + path.string() + ": " + msg);
        }
        // Pictures and Ogg are compressed already.
        bool store = endsWith(name, ".png") || endsWith(name, ".ogg");
        zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        zip_file_set_mtime(za, static_cast<zip_uint64_t>(idx), kZipTime, 0);
        // Unix attributes keep the file mode in the upper 16 bits: 0100644 is a regular file,
        // writable by its owner and readable by others.
        zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX, 0100644u << 16);
    }
    // The actual writing happens here, so a full disk shows up now. A failed close leaves the
    // handle open, and it must be discarded.
    if (zip_close(za) != 0) {
        std::string msg = zip_strerror(za);
        zip_discard(za);
        throw std::runtime_error("cannot write " + path.string() + ": " + msg);
    }
    // libzip creates no file for an archive without entries, so this gives a clear message before
    // the rename would fail.
    if (files.empty() || !fs::exists(tmp)) throw std::runtime_error("no archive written for " + path.string());
    fs::rename(tmp, path);
}

// Runs the stages in order and throws PackError through refuse when one of them has left faults.
Report packBundle(const Options& opt) {
    Report report;
    std::vector<std::string> errors;
    std::vector<Entry> entries;
    std::error_code ec;
    // A missing manifest is not a fault: the entry list stays empty and the archive holds just a
    // manifest.json without assets.
    const bool hasManifest = fs::is_regular_file(opt.manifest, ec);
    if (hasManifest) {
        for (const fs::path& part : manifestParts(opt.manifest)) report.inputs.push_back(part);
        entries = readManifest(opt, errors);
    }
    if (!opt.required.empty() && fs::is_regular_file(opt.required, ec)) report.inputs.push_back(opt.required);
    for (const auto& e : entries) {
        if (fs::is_regular_file(e.source, ec)) report.inputs.push_back(e.source);
        if (!e.licence.empty() && fs::is_regular_file(e.licence, ec)) report.inputs.push_back(e.licence);
    }
    if (!errors.empty()) refuse(opt.bundle, errors);
    // From here on the order depends on names alone, so moving entries about in the manifests does
    // not change the atlas input. It must come before the first pointer to an entry is taken.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

    // Files copied as they are, JSON checked on the way.
    std::map<std::string, json> texts;
    for (auto& e : entries) {
        try {
            if (e.maker == Maker::Png || e.maker == Maker::Wav || e.maker == Maker::Ogg || e.maker == Maker::Font ||
                e.maker == Maker::Json)
                e.bytes = readFile(e.source);
            if (e.maker == Maker::Font) e.licenceBytes = readFile(e.licence);
            if (e.maker == Maker::Json) {
                // Parsing serves as the check; the archive gets the original bytes. The parsed
                // form is kept for texts alone, for the comparison below.
                json parsed = json::parse(e.bytes);
                if (e.kind == "text") texts[e.name] = std::move(parsed);
            }
            // The size is not needed yet; the call is made for the exception it may raise, so a
            // bad file is reported before the slow generators start.
            if (e.maker == Maker::Png) pngSize(e.bytes);
        } catch (const std::exception& ex) {
            errors.push_back(quoteAsset(e.name) + ": '" + e.sourceText + "' is not valid: " + ex.what());
        }
    }
    if (opt.bundle == "languagesbundle" && texts.count("fr") && texts.count("en"))
        compareTables(texts["fr"], texts["en"], errors);
    if (!errors.empty()) refuse(opt.bundle, errors);

    // Generators: slow (music especially), so they run side by side.
    Generators generators(opt);
    std::vector<Entry*> toMake;
    for (auto& e : entries)
        if (e.maker == Maker::Svg || e.maker == Maker::Sfx || e.maker == Maker::Score) toMake.push_back(&e);
    std::mutex resultMutex;
    // Zero jobs means the default thread count. A worker touches just its own Entry, so the lock
    // is needed only for the counters and errors. Exceptions are caught inside so that one failed
    // asset does not hide the others.
    parallelFor(toMake.size(), opt.jobs ? opt.jobs : defaultThreadCount(), [&](std::size_t i) {
        try {
            bool hit = generators.make(*toMake[i]);
            std::lock_guard lock(resultMutex);
            ++(hit ? report.cached : report.generated);
        } catch (const std::exception& ex) {
            std::lock_guard lock(resultMutex);
            errors.push_back(ex.what());
        }
    });
    for (const auto& t : generators.usedTools()) report.inputs.push_back(t);
    if (!errors.empty()) {
        // Workers finish in varying order; sorting gives the same message each time.
        std::sort(errors.begin(), errors.end());
        refuse(opt.bundle, errors);
    }

    // Pictures: small ones share atlas pages, large ones stay whole.
    std::map<std::string, std::string> files;
    json assets = json::object();
    std::vector<Entry*> atlased;
    std::vector<Image> atlasImages;
    for (auto& e : entries) {
        if (e.kind != "image") continue;
        Size s;
        try {
            s = pngSize(e.bytes);
        } catch (const std::exception& ex) {
            errors.push_back(quoteAsset(e.name) + ": '" + e.sourceText + "' gave no usable picture: " + ex.what());
            continue;
        }
        if (e.maker == Maker::Svg && (s.w != e.size->w || s.h != e.size->h))
            errors.push_back(quoteAsset(e.name) + ": rsvg-convert made " + std::to_string(s.w) + "x" +
                             std::to_string(s.h) + " pixels instead of the size asked");
        // Padding goes on both sides. With a padding of 2 and a page of 1024, a picture may be at
        // most 1020 pixels wide or high.
        bool fits = s.w + 2 * opt.atlasPadding <= opt.atlasPageSize && s.h + 2 * opt.atlasPadding <= opt.atlasPageSize;
        bool small = s.w <= opt.atlasMaxPicture && s.h <= opt.atlasMaxPicture;
        // An explicit "atlas" overrides the size limit but not the page: a picture set to true
        // that does not fit is still kept whole.
        if (e.atlas.value_or(small) && fits) {
            try {
                // Decoding can throw, so it goes first; if it fails neither list grows, and
                // atlasImages[i] keeps belonging to atlased[i].
                atlasImages.push_back(decodePng(e.bytes));
                atlased.push_back(&e);
            } catch (const std::exception& ex) {
                errors.push_back(quoteAsset(e.name) + ": '" + e.sourceText + "': " + ex.what());
            }
        } else {
            assets[e.name] = {{"kind", "image"}, {"file", e.name + ".png"}, {"rect", {0, 0, s.w, s.h}}};
        }
    }
    if (!errors.empty()) refuse(opt.bundle, errors);
    if (!atlased.empty()) {
        std::vector<Size> sizes;
        for (const auto& img : atlasImages) sizes.push_back({img.w, img.h});
        AtlasLayout layout = layoutAtlas(sizes, opt.atlasPageSize, opt.atlasPadding);
        std::vector<Image> pages(layout.pages.size());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            pages[p].w = layout.pages[p].w;
            pages[p].h = layout.pages[p].h;
            // Four zero bytes per pixel, so areas no picture covers stay fully transparent. The
            // cast makes the product size_t before it can overflow int.
            pages[p].rgba.assign(static_cast<std::size_t>(pages[p].w) * pages[p].h * 4, 0);
        }
        for (std::size_t i = 0; i < atlased.size(); ++i) {
            // Placements are matched to pictures by index, in the order in which sizes was filled.
            const auto& pl = layout.placements[i];
            blitExtruded(pages[pl.page], atlasImages[i], pl.x, pl.y, opt.atlasPadding);
            assets[atlased[i]->name] = {{"kind", "image"},
                                        {"file", "atlas" + std::to_string(pl.page) + ".png"},
                                        {"rect", {pl.x, pl.y, atlasImages[i].w, atlasImages[i].h}}};
        }
        for (std::size_t p = 0; p < pages.size(); ++p) {
            // One scratch name is enough for the pages, because they are encoded one after
            // another.
            const fs::path scratch = opt.workDir / ("page-" + std::to_string(getpid()) + ".png");
            files["atlas" + std::to_string(p) + ".png"] = encodePng(pages[p], scratch.string());
        }
        report.atlasPages = pages.size();
    }

    // Atlas pages are in `files` already; a picture named "atlas0" kept whole would hide one.
    auto addFile = [&](const std::string& file, std::string bytes, const std::string& owner) {
        // emplace does not overwrite: the file already there stays, and the clash becomes a fault.
        if (!files.emplace(file, std::move(bytes)).second)
            errors.push_back(quoteAsset(owner) + ": its file " + file + " clashes with another file of the bundle");
    };
    for (auto& e : entries) {
        // For a picture this finds the object with "file" and "rect" made above; for other kinds
        // it creates a new one.
        json& a = assets[e.name];
        if (e.kind == "image") {
            a["ppu"] = e.ppu;
            a["pivot"] = e.pivot;
            if (e.border) a["border"] = *e.border;
            // A picture on an atlas page names that page as its file, so its own bytes are not
            // added; one kept whole matches here and is.
            if (a["file"] == e.name + ".png") addFile(e.name + ".png", std::move(e.bytes), e.name);
            continue;
        }
        a["kind"] = e.kind;
        a["file"] = e.name + e.fileExt;
        if (e.stream) a["stream"] = true;
        if (e.maker == Maker::Font) {
            a["licence"] = e.name + "-licence.txt";
            addFile(e.name + "-licence.txt", std::move(e.licenceBytes), e.name);
        }
        addFile(e.name + e.fileExt, std::move(e.bytes), e.name);
    }
    if (!errors.empty()) refuse(opt.bundle, errors);

    json manifest = {{"bundle", opt.bundle}, {"assets", assets}};
    // json objects keep their keys sorted, so the text is stable for the same assets.
    files["manifest.json"] = manifest.dump(1) + "\n";
    fs::create_directories(fs::absolute(opt.output).parent_path());
    writeZip(opt.output, files);
    if (!opt.depfile.empty()) writeDepfile(opt, report.inputs);

    report.assets = entries.size();
    // Missing required names do not refuse the bundle; they are handed back in the report for the
    // caller to judge.
    if (!opt.required.empty()) {
        std::set<std::string> have;
        for (const auto& e : entries) have.insert(e.name);
        for (const auto& name : readRequired(opt.required))
            if (!have.count(name)) report.lacking.push_back(name);
    }
    return report;
}

}  // namespace

// Public entry point. Whatever goes wrong, even a depfile that fails after the archive was
// written, the output is removed and the same exception goes on to the caller.
Report pack(const Options& opt) {
    try {
        return packBundle(opt);
    } catch (...) {
        // An older bundle left in place would look up to date to the game.
        std::error_code ec;
        // The error_code form does not throw on a failed delete, so the original exception is the
        // one reported.
        fs::remove(opt.output, ec);
        throw;
    }
}

}  // namespace packer

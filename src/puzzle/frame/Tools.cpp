/*
 * Looks up typed cells in tables keyed by row id, generates C# data-class source for such tables,
 * and composes content paths. The readers share one lookup and report trouble through their return
 * value, so a bad cell does not stop the caller. The class generator drives a text builder whose
 * insertion point sits between two brackets, which is how the properties land inside the class
 * body. The path functions build plain strings and do not check or create folders.
 */
#include "puzzle/frame/Tools.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace WFramework::Tools {

namespace {
// Returns a pointer into the table itself, good only while that row stays unchanged. Null means
// the row or column is absent, which the getters keep apart from a cell that exists but is empty.
const std::string* Cell(const CSVReader::Table& dict, const std::string& iD, int column) {
    auto row = dict.find(iD);
    if (row == dict.end()) {
        engine::Log::Warning("CSVReader: no row " + iD);
        return nullptr;
    }
    // Columns count from 0, so a row with 3 cells accepts 0 to 2.
    if (column < 0 || static_cast<size_t>(column) >= row->second.size()) {
        engine::Log::Warning("CSVReader: row " + iD + " has no column " + std::to_string(column));
        return nullptr;
    }
    return &row->second[static_cast<size_t>(column)];
}
}  // namespace

std::string CSVReader::GetString(const Table& dict, const std::string& iD, int column) const {
    const std::string* cell = Cell(dict, iD, column);
    return cell ? *cell : std::string();
}

int CSVReader::GetInt(const Table& dict, const std::string& iD, int column) const {
    const std::string* cell = Cell(dict, iD, column);
    if (!cell) return -1;
    int value = 0;
    auto [end, error] = std::from_chars(cell->data(), cell->data() + cell->size(), value);
    // The whole cell must be the number: "12" gives 12, while "12a", " 12", an empty cell or a
    // value too large for int gives -1. A cell that really holds -1 looks the same as a failure.
    if (error != std::errc() || end != cell->data() + cell->size()) return -1;
    return value;
}

float CSVReader::GetFloat(const Table& dict, const std::string& iD, int column) const {
    const std::string* cell = Cell(dict, iD, column);
    // strtof consumes nothing from an empty string, so the end check below would pass and report
    // 0; hence the separate test.
    if (!cell || cell->empty()) return -1.f;
    char* end = nullptr;
    float value = std::strtof(cell->c_str(), &end);
    if (end != cell->c_str() + cell->size()) return -1.f;
    return value;
}

void ScriptBuilder::Write(const std::string& val, bool noAutoIndent) {
    // The indent goes once before the whole text, not before each line inside it.
    std::string text = noAutoIndent ? val : GetIndents() + val;
    if (currentCharIndex >= builder.size()) {
        builder += text;
        currentCharIndex = builder.size();
    } else {
        // Moving the insertion point past the new text keeps successive writes in call order,
        // ahead of whatever already follows.
        builder.insert(currentCharIndex, text);
        currentCharIndex += text.size();
    }
}

void ScriptBuilder::WriteLine(const std::string& val, bool /*noAutoIndent*/) { Write(val + NEW_LINE); }

void ScriptBuilder::WriteCurlyBrackets() {
    std::string closing = GetIndents() + "}" + NEW_LINE;
    // Both lines already carry their indent, so automatic indenting is off. At indent 0 this
    // writes 6 characters, and stepping back over the 3 of the closing line leaves the insertion
    // point just after the opening one.
    Write(GetIndents() + "{" + NEW_LINE + closing, true);
    currentCharIndex -= closing.size();
}

std::string ScriptBuilder::GetIndents() const {
    // Four spaces per level. Clamping at 0 matters because a negative level cast to size_t would
    // ask for an enormous string.
    return std::string(static_cast<size_t>(std::max(m_indent, 0)) * 4, ' ');
}

std::string DataClassCreator::ClassText(const std::string& csvFileName,
                                        const std::vector<std::string>& varNames,
                                        const std::vector<std::string>& varTypes) {
    ScriptBuilder builder;
    builder.WriteLine("public class " + csvFileName + " : GameData");
    builder.WriteCurlyBrackets();
    // Raised only after the brackets are written, so they stay level with the class line and the
    // properties sit one step deeper.
    builder.SetIndent(builder.Indent() + 1);
    // The shorter list decides: 3 names with 2 types give 2 properties and a warning.
    size_t count = std::min(varNames.size(), varTypes.size());
    if (varNames.size() != varTypes.size()) {
        engine::Log::Warning("CreateClass " + csvFileName + ": names and types differ in number");
    }
    for (size_t i = 0; i < count; ++i) {
        if (varTypes[i] == "NOTVAR") continue;
        builder.WriteLine("public " + varTypes[i] + " " + varNames[i] + " { get; set; }");
    }
    return builder.ToString();
}

bool DataClassCreator::CreateClass(const std::string& folderPath, const std::string& csvFileName,
                                   const std::vector<std::string>& varNames,
                                   const std::vector<std::string>& varTypes) {
    // The parts are joined without a separator, so folderPath must end in one: "out/" and "Item"
    // give "out/Item.cs".
    return engine::Files::WriteFileAtomic(folderPath + csvFileName + ".cs",
                                          ClassText(csvFileName, varNames, varTypes));
}

std::string WPath::StreamingAssetsPath() { return engine::Assets::Root() + "/StreamingAssets"; }

std::optional<std::string> WPath::ABBuildOutPutDir(Platform platform) {
    switch (platform) {
        case Platform::OSXEditor:
        case Platform::OSXPlayer: return StreamingAssetsPath() + "/WAB/OSX";
        case Platform::WindowsPlayer:
        case Platform::WindowsEditor: return StreamingAssetsPath() + "/WAB/Windows";
        case Platform::IPhonePlayer: return StreamingAssetsPath() + "/WAB/iOS";
        case Platform::Android: return StreamingAssetsPath() + "/WAB/Android";
        // LinuxPlayer and WebGL end here, as would a platform added to the enum without its own
        // case.
        default: return std::nullopt;
    }
}

std::string WPath::SrcABDir() { return engine::Assets::Root() + "/Res/WAB"; }

// Ends in a slash, unlike the bundle folders above, so a file name can be appended directly.
std::string WPath::JsonFilePath() { return engine::Application::PersistentDataPath() + "/Res/Json/"; }

}  // namespace WFramework::Tools

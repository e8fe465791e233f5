#pragma once
// Small tools of the puzzle frame: the collection's mode id, a reader of table cells, a writer
// of data-class declarations for tables, and the fixed folders of packaged content.

#include "frame/WSingleton.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace WFramework::Tools {

class Tools {
public:
    /// The collection's mode id, also the stacking leaderboard's id.
    static inline const std::string mode_id = "zarn";
};

/// Cells of a table keyed by row id. A missing row or column reads as empty text (or -1).
class CSVReader final : public WSingleton<CSVReader> {
public:
    using Table = std::map<std::string, std::vector<std::string>>;

    std::string GetString(const Table& dict, const std::string& iD, int column) const;
    /// -1 when the cell is not a whole number.
    int GetInt(const Table& dict, const std::string& iD, int column) const;
    /// -1 when the cell is not a number.
    float GetFloat(const Table& dict, const std::string& iD, int column) const;

    Table csvDictionary;
};

/// A text builder with an insertion point and an indentation level.
class ScriptBuilder {
public:
    static inline const std::string NEW_LINE = "\r\n";

    void Write(const std::string& val, bool noAutoIndent = false);
    /// Writes `val` and a line end, always indented.
    void WriteLine(const std::string& val, bool noAutoIndent = false);
    /// Writes an opening and a closing bracket line and leaves the insertion point between them.
    void WriteCurlyBrackets();
    std::string GetIndents() const;
    std::string ToString() const { return builder; }

    int Indent() const { return m_indent; }
    void SetIndent(int indent) { m_indent = indent; }

private:
    std::string builder;
    int m_indent = 0;
    size_t currentCharIndex = 0;
};

/// Writes the declaration of a data class for one table.
class DataClassCreator {
public:
    /// Writes folderPath + csvFileName + ".cs"; columns whose type is "NOTVAR" are left out.
    /// False when the file cannot be written.
    static bool CreateClass(const std::string& folderPath, const std::string& csvFileName,
                            const std::vector<std::string>& varNames,
                            const std::vector<std::string>& varTypes);
    /// The declaration text that CreateClass writes.
    static std::string ClassText(const std::string& csvFileName, const std::vector<std::string>& varNames,
                                 const std::vector<std::string>& varTypes);
};

/// Fixed folders of packaged content.
class WPath {
public:
    enum class Platform { OSXEditor, OSXPlayer, WindowsPlayer, WindowsEditor, IPhonePlayer, Android, LinuxPlayer, WebGL };

    /// The bundle output folder for a platform; nullopt for platforms that have none.
    static std::optional<std::string> ABBuildOutPutDir(Platform platform);
    static std::string SrcABDir();
    static std::string JsonFilePath();
    static std::string CreateModulesPath() { return "Assets/WFramework/Framework/Modules/"; }
    static std::string CreateUIPath() { return ""; }
    /// Read-only packaged content.
    static std::string StreamingAssetsPath();
};

}  // namespace WFramework::Tools

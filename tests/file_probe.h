#pragma once
// Files and folders as the tests look at them: a file's bytes, and the names a folder holds.

#include <dirent.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

inline std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void MakeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Every name in the folder but "." and "..": a temporary left behind shows here.
inline std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    DIR* dir = opendir(folder.c_str());
    while (const dirent* entry = dir ? readdir(dir) : nullptr) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.insert(name);
    }
    if (dir) closedir(dir);
    return names;
}

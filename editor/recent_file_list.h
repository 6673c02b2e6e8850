#pragma once

#include <vector>

#include "platform/cstring.h"

class QSettings;

// The File menu's list of recently used documents: most recent first, at
// most `size` entries, each path once. It lives in the profile's "Recent
// File List" section as "File1", "File2", ...
class RecentFileList
{
public:
    static constexpr int kMaxDisplayLength = 30;

    explicit RecentFileList(int size) : size_(size) {}

    // Puts the path first, dropping an older entry of it and, beyond the
    // list's size, the oldest one. Empty paths are ignored.
    void Add(const CString& path);
    void Remove(int index);
    int GetCount() const { return static_cast<int>(paths_.size()); }
    int GetSize() const { return size_; }
    const CString& operator[](int index) const { return paths_[static_cast<size_t>(index)]; }

    // The menu item of entry `index`: "&1 " and the path, shortened to about
    // kMaxDisplayLength characters by leaving out middle folders
    // ("/home/.../effects/steam.flarion"), with '&' doubled.
    CString GetMenuText(int index) const;
    static CString Abbreviate(const CString& path, int maxLength);

    void ReadList(QSettings& profile);
    void WriteList(QSettings& profile) const;

private:
    int size_;
    std::vector<CString> paths_;
};

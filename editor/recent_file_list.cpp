/*
 * Keeps the paths in a vector, newest at index 0, and maps them to menu texts and numbered profile
 * keys. Add and ReadList keep the same rules: no empty path, no duplicate, no more than size_
 * entries. Indices count from 0 in memory, while menu numbers and profile keys count from 1.
 */
#include "editor/recent_file_list.h"

#include <QSettings>
#include <QString>
#include <algorithm>

#include "platform/format.h"

namespace
{

constexpr const char* kSection = "Recent File List";

QString EntryKey(int index)
{
    return QString("File%1").arg(index + 1);
}

} // namespace

void RecentFileList::Add(const CString& path)
{
    if (path.IsEmpty())
        return;
    // Erasing first turns a repeated Add into a move: with A, B, C, adding C gives C, A, B.
    std::erase(paths_, path);
    paths_.insert(paths_.begin(), path);
    if (static_cast<int>(paths_.size()) > size_)
        paths_.resize(static_cast<size_t>(size_));
}

void RecentFileList::Remove(int index)
{
    if (index >= 0 && index < GetCount())
        paths_.erase(paths_.begin() + index);
}

CString RecentFileList::Abbreviate(const CString& path, int maxLength)
{
    if (path.GetLength() <= maxLength)
        return path;
    // Keep the first folder and as many of the last components as fit
    // beside "/...", always the file name.
    const int fileStart = path.ReverseFind('/') + 1;
    const int firstEnd = path.Find('/', path.GetAt(0) == '/' ? 1 : 0);
    // With no folder between the first one and the file name there is nothing to leave out, so the
    // path is returned whole even when it is too long.
    if (firstEnd < 0 || firstEnd >= fileStart - 1)
        return path;
    const CString head = path.Left(firstEnd) + "/...";
    int tailStart = fileStart - 1; // at the separator before the file name
    for (;;)
    {
        const int previous = tailStart > firstEnd ? path.Left(tailStart).ReverseFind('/') : -1;
        if (previous <= firstEnd ||
            head.GetLength() + path.GetLength() - previous > maxLength)
            break;
        // With a limit of 30, "/home/projects/fire/smoke.flarion" (33 characters) takes in "/fire"
        // at 9 + 33 - 14 = 28, then stops at the first folder: "/home/.../fire/smoke.flarion". A
        // long file name is not cut, so the result may exceed the limit.
        tailStart = previous;
    }
    return head + path.Mid(tailStart);
}

CString RecentFileList::GetMenuText(int index) const
{
    CString shown = Abbreviate((*this)[index], kMaxDisplayLength);
    // Doubled after shortening, so that a pair is neither counted twice nor split, and before the
    // prefix is added, whose single '&' marks the shortcut.
    shown.Replace("&", "&&");
    return Platform::Format("&%d ", index + 1) + shown;
}

void RecentFileList::ReadList(QSettings& profile)
{
    paths_.clear();
    profile.beginGroup(kSection);
    for (int i = 0; i < size_; ++i)
    {
        const QByteArray path = profile.value(EntryKey(i)).toString().toUtf8();
        // Skipped entries leave no gap: if "File1" is empty, "File2" becomes entry 0.
        if (!path.isEmpty() && std::find(paths_.begin(), paths_.end(), path.constData()) == paths_.end())
            paths_.emplace_back(path.constData());
    }
    profile.endGroup();
}

void RecentFileList::WriteList(QSettings& profile) const
{
    profile.beginGroup(kSection);
    for (int i = 0; i < size_; ++i)
    {
        // Keys past the end are removed, or entries of a longer list saved earlier would come back
        // with the next ReadList.
        if (i < GetCount())
            profile.setValue(EntryKey(i), QString::fromUtf8((*this)[i].c_str()));
        else
            profile.remove(EntryKey(i));
    }
    profile.endGroup();
}

/*
 * Checks the resources built into vorlen.exe: the strings of its version block, the number of
 * images in its icon group, and parts of its application manifest.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "engine_project.h"

namespace vorlen::runner {
namespace {

std::wstring ProgramPath() {
    return ProgramFolder() + L"\\vorlen.exe";
}

// Reads one string from a fixed StringFileInfo table of the version block, or "(missing)" when the
// query fails, so a failing EXPECT shows the cause. The returned length counts the terminating
// null, which is dropped; a length of 0 gives an empty string.
std::wstring VersionString(const std::vector<char>& block, const wchar_t* name) {
    wchar_t* value = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
    // `value` points into `block`, so the block must outlive the returned text's source.
    if (!VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) {
        return L"(missing)";
    }
    return std::wstring(value, length > 0 ? length - 1 : 0);
}

TEST(ProgramResources, VersionBlockNamesTheProgram) {
    // A size of 0 means the file has no version resource.
    const DWORD size = GetFileVersionInfoSizeW(ProgramPath().c_str(), nullptr);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(ProgramPath().c_str(), 0, size, block.data()));
    const struct {
        const wchar_t* name;
        const wchar_t* value;
    } expected[] = {
        {L"ProductName", L"Vorlen"},     {L"FileDescription", L"Vorlen"},
        {L"InternalName", L"Vorlen"},    {L"OriginalFilename", L"vorlen.exe"},
        {L"FileVersion", L"1.18.11+11"}, {L"ProductVersion", L"1.18.11+11"},
    };
    for (const auto& field : expected) {
        EXPECT_EQ(VersionString(block, field.name), field.value)
            << std::string(field.name, field.name + wcslen(field.name));
    }
}

TEST(ProgramResources, IconGroupAndManifest) {
    // Loaded as a data file and image resource, the program is mapped without running any code or
    // loading its dependencies.
    HMODULE program = LoadLibraryExW(ProgramPath().c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(program, nullptr);
    HRSRC group = FindResourceW(program, MAKEINTRESOURCEW(101), RT_GROUP_ICON);
    ASSERT_NE(group, nullptr);
    // An icon group starts with reserved, type and the number of images, 16 bits each.
    const auto* header = static_cast<const WORD*>(LockResource(LoadResource(program, group)));
    // The third 16-bit word is the image count, expected to be 7.
    EXPECT_EQ(header[2], 7);

    HRSRC manifest = FindResourceW(program, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(manifest, nullptr);
    // The manifest is not null-terminated, so its length comes from SizeofResource.
    const std::string text(static_cast<const char*>(LockResource(LoadResource(program, manifest))),
                           SizeofResource(program, manifest));
    // Looks for the asInvoker execution level, PerMonitorV2 DPI awareness and a fixed GUID, each
    // as plain text.
    for (const char* part : {"level=\"asInvoker\" uiAccess=\"false\"", ">PerMonitorV2<",
                             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    FreeLibrary(program);
}

}  // namespace
}  // namespace vorlen::runner

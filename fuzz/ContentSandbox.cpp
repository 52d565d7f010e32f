/*
 * Builds a per-process mirror of the data folder out of real folders and symbolic links, and
 * switches the content root to it for the life of a scope object. The first Get builds the mirror,
 * and the static's destructor removes it.
 */
#include "ContentSandbox.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Content.h"

namespace VoltrikFuzz {

namespace fs = std::filesystem;

ContentSandbox& ContentSandbox::Get() {
    static ContentSandbox sandbox;
    return sandbox;
}

ContentSandbox::ContentSandbox() {
    const fs::path root = fs::temp_directory_path() / ("voltrik-fuzz-" + std::to_string(::getpid()));
    // A process that ended without cleaning up may have left a folder under the same process id.
    fs::remove_all(root);
    // Absolute, because a relative link target would be resolved from the link's own folder.
    const fs::path data = fs::absolute(VOLTRIK_DATA_DIR);
    for (auto it = fs::recursive_directory_iterator(data); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path target = root / fs::relative(it->path(), data);
        if (it->is_directory()) fs::create_directories(target);
        else fs::create_symlink(it->path(), target);
    }
    // Still needed when the data folder is empty and the loop made nothing.
    fs::create_directories(root);
    root_ = root.string();
}

ContentSandbox::~ContentSandbox() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void ContentSandbox::Write(const std::string& path, const std::string& bytes) const {
    const fs::path file = fs::path(root_) / path;
    // Never write through a link into the real data folder.
    fs::remove(file);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write the fuzz input " + file.string());
}

SandboxRootScope::SandboxRootScope() : previous_(engine::Content::Root()) {
    engine::Content::SetRoot(ContentSandbox::Get().root());
}

SandboxRootScope::~SandboxRootScope() { engine::Content::SetRoot(previous_); }

}  // namespace VoltrikFuzz

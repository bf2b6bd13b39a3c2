// The scratch directory and the child-process runner of the shell's tests.
#include "tests/shell/shell_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

fs::path dataDirectory() {
    return fs::path(__FILE__).parent_path().parent_path().parent_path() / "data";
}

ScratchDirectory::ScratchDirectory() : previous_(fs::current_path()) {
    // A valid 8.3 name needs no short alias, so its DOS path does not depend on
    // which other scratch directories exist beside it while tests run in parallel.
    std::string pattern = (fs::temp_directory_path() / "RVXXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    fs::current_path(dir_);
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    // Children may have been left unreadable on purpose; open them again first.
    for (auto it = fs::recursive_directory_iterator(dir_, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(dir_, ignored);
}

void ScratchDirectory::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
}

void ScratchDirectory::copyTitlePicture() const {
    fs::copy_file(dataDirectory() / "VRNPCX.PCX", dir_ / "VRNPCX.PCX",
                  fs::copy_options::overwrite_existing);
}

namespace {

std::string slurp(std::FILE* f) {
    std::rewind(f);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    std::fclose(f);
    return text;
}

} // namespace

ChildResult runInChild(const std::function<void()>& body) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ChildResult result;
    if (out == nullptr || err == nullptr) return result;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fileno(out), STDOUT_FILENO);
        dup2(fileno(err), STDERR_FILENO);
        body();
        std::fflush(nullptr);
        _exit(200);
    }
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    result.out = slurp(out);
    result.err = slurp(err);
    return result;
}

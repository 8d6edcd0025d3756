#pragma once
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

// Makes a folder read-only (0500) for this thread and the threads it starts while the
// object lives. Tests may run as root, who writes anywhere: this thread's effective
// capabilities that override file modes are set aside meanwhile (they stay permitted, so
// they come back).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        struct stat st {};
        ::stat(folder_.c_str(), &st);
        mode_ = st.st_mode & 07777;
        ::chmod(folder_.c_str(), 0500);
        if (read(caps_)) {
            __user_cap_data_struct lowered[2] = {caps_[0], caps_[1]};
            lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
            lowered_ = write(lowered);
        }
    }
    ~ReadOnlyFolder() {
        if (lowered_) write(caps_);
        ::chmod(folder_.c_str(), mode_);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    static bool read(__user_cap_data_struct* data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return syscall(SYS_capget, &header, data) == 0;
    }
    static bool write(__user_cap_data_struct* data) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return syscall(SYS_capset, &header, data) == 0;
    }

    std::filesystem::path folder_;
    mode_t mode_ = 0700;
    __user_cap_data_struct caps_[2] = {};
    bool lowered_ = false;
};

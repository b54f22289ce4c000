#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// The loopback stand-in for the parameter server (param_server.py beside this file), with
// certificates made for this run in a temporary folder.
namespace param_server {

inline std::string Script() { return std::string(LINEUP_ASSET_DIR) + "/../tests/platform/param_server.py"; }

// What this machine lacks to run the server (openssl, python3 or its ssl module); empty when
// nothing is missing. scripts/install-deps.sh installs all three.
inline std::string MissingTools() {
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) return "openssl is not installed";
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) return "python3 is not installed";
    if (std::system("python3 -c 'import ssl' >/dev/null 2>&1") != 0) return "python3 has no ssl module";
    return {};
}

// A test authority, a certificate for 127.0.0.1 signed by it, one for another name signed by
// it, and a self-signed one for 127.0.0.1.
class Certificates {
public:
    Certificates() {
        char pattern[] = "/tmp/lineup-certs-XXXXXX";
        if (!mkdtemp(pattern)) return;
        folder_ = pattern;
        const std::string command = "python3 '" + Script() + "' certs '" + folder_.string() + "'";
        made_ = std::system(command.c_str()) == 0;
    }
    ~Certificates() {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    bool made() const { return made_; }
    std::string File(const char* name) const { return (folder_ / name).string(); }

private:
    std::filesystem::path folder_;
    bool made_ = false;
};

// One server process on a free port of 127.0.0.1, stopped with the object.
class Server {
public:
    Server(const Certificates& certs, const char* certificate, bool silent = false) {
        int out[2];
        if (pipe(out) != 0) return;
        const std::string script = Script(), cert = certs.File(certificate), key = certs.File("server.key");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            execlp("python3", "python3", script.c_str(), "serve", cert.c_str(), key.c_str(),
                   silent ? "--silent" : nullptr, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        if (FILE* reader = fdopen(out[0], "r")) {
            if (std::fscanf(reader, "PORT %d", &port_) != 1) port_ = 0;
            std::fclose(reader);
        }
    }
    ~Server() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    int port() const { return port_; }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_); }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace param_server

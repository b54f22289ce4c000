#!/usr/bin/env python3
"""A stand-in for the remote parameter server, on loopback only, for the tests.

  param_server.py certs DIR     makes a test authority and the servers' certificates in DIR
  param_server.py serve CERT KEY [--silent]
                                serves on a free port of 127.0.0.1 and prints "PORT n";
                                --silent accepts connections and never answers

The reply depends on the application key in the path, ".../gameParam/CASE-SECRET": CASE
picks the answer (see REPLIES). The server stops by itself after a few minutes.
"""
import http.server
import json
import os
import socket
import ssl
import subprocess
import sys
import threading
import time

LIFETIME_SECONDS = 300
PATH_PREFIX = "/QXGameServer/app/v1/gameParam/"


def params(*pairs):
    return {"code": 0, "dataList": [{"name": name, "value": value} for name, value in pairs]}


REPLIES = {
    "good": (200, params(("QXVersion", "2.3.1"), ("QXIrate", "0"), ("QXBug", "7"), ("Extra", "x"))),
    "onlyirate": (200, params(("QXIrate", "0"))),
    "notanumber": (200, params(("QXVersion", "2.0"), ("QXIrate", "many"), ("QXBug", "3"))),
    "errorcode": (200, {"code": 5, "msg": "no such game"}),
    "status500": (500, params(("QXVersion", "9.9"), ("QXIrate", "9"), ("QXBug", "9"))),
    "malformed": (200, '{"code": 0, "dataList": [{"name": "QXVersion", "value": "3.0"'),
    "nolist": (200, {"code": 0}),
    "stringcode": (200, {"code": "0", "dataList": []}),
}
SLOW_SECONDS = 4
BIG_BYTES = 256 * 1024


def make_certs(folder):
    def openssl(*args):
        subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def path(name):
        return os.path.join(folder, name)

    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=LineUp test authority",
            "-keyout", path("ca.key"), "-out", path("ca.pem"))
    openssl("genrsa", "-out", path("server.key"), "2048")
    openssl("req", "-new", "-key", path("server.key"), "-subj", "/CN=127.0.0.1", "-out", path("server.csr"))
    for name, names in (("server.pem", "IP:127.0.0.1,DNS:localhost"), ("wrongname.pem", "DNS:elsewhere.invalid")):
        with open(path(name + ".ext"), "w") as ext:
            ext.write("subjectAltName=" + names + "\n")
        openssl("x509", "-req", "-in", path("server.csr"), "-CA", path("ca.pem"), "-CAkey", path("ca.key"),
                "-CAcreateserial", "-days", "2", "-extfile", path(name + ".ext"), "-out", path(name))
    # Right name, but signed by nobody the game trusts.
    openssl("req", "-x509", "-key", path("server.key"), "-days", "2", "-subj", "/CN=127.0.0.1",
            "-addext", "subjectAltName=IP:127.0.0.1", "-out", path("selfsigned.pem"))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send(self, status, body, length=True):
        data = body if isinstance(body, bytes) else (body if isinstance(body, str) else json.dumps(body)).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        if length:
            self.send_header("Content-Length", str(len(data)))
        else:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        try:
            self.wfile.write(data)
        except OSError:
            pass  # the game hung up first

    def do_GET(self):
        if not self.path.startswith(PATH_PREFIX):
            self.send(404, {"code": 404})
            return
        case = self.path[len(PATH_PREFIX):].split("-", 1)[0]
        if case in REPLIES:
            self.send(*REPLIES[case])
        elif case == "echo":  # a reply that quotes the request, key and all
            self.send(200, "no parameters for " + self.path)
        elif case == "slow":
            time.sleep(SLOW_SECONDS)
            self.send(*REPLIES["good"])
        elif case in ("oversized", "oversizedstream"):
            reply = params(("QXVersion", "5.0"), ("QXIrate", "5"), ("QXBug", "5"), ("Padding", "x" * BIG_BYTES))
            self.send(200, reply, length=(case == "oversized"))
        else:
            self.send(404, {"code": 404})


def serve(cert, key, silent):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    if silent:
        listener = socket.socket()
        listener.bind(("127.0.0.1", 0))
        listener.listen(16)
        print("PORT", listener.getsockname()[1], flush=True)
        held = []
        listener.settimeout(1)
        deadline = time.time() + LIFETIME_SECONDS
        while time.time() < deadline:
            try:
                held.append(listener.accept()[0])  # kept open, never answered
            except socket.timeout:
                pass
        return
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT", server.server_address[1], flush=True)
    threading.Timer(LIFETIME_SECONDS, server.shutdown).start()
    server.serve_forever()


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "certs":
        make_certs(sys.argv[2])
    elif len(sys.argv) >= 4 and sys.argv[1] == "serve":
        serve(sys.argv[2], sys.argv[3], "--silent" in sys.argv[4:])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()

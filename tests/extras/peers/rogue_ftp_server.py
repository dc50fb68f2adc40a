"""A hand-made FTP peer for the FTP client's tests of servers that misbehave, which pyftpdlib will not do.

One user, passive mode only, one file ("data.bin", from --file). Writes its port to --ready once it
listens and each command it receives to --log. Modes: --drip sends listings and files 4 bytes a second;
--ignore-rest answers REST with 350 but sends files from byte 0; --size-reply replaces the SIZE reply.
"""
import argparse
import os
import signal
import socket
import sys
import threading
import time


def serve(conn, a, content):
    f = conn.makefile("rwb", buffering=0)

    def reply(text):
        f.write((text + "\r\n").encode())

    def log(line):
        with open(a.log, "a") as out:
            out.write(line + "\n")

    data_listener = None
    offset = 0
    reply("220 rogue ready")
    for raw in f:
        line = raw.decode(errors="replace").rstrip("\r\n")
        cmd, _, arg = line.partition(" ")
        cmd = cmd.upper()
        log(line if cmd != "PASS" else "PASS ****")
        if cmd == "USER":
            reply("331 password please")
        elif cmd == "PASS":
            reply("230 logged in")
        elif cmd == "PWD":
            reply('257 "/"')
        elif cmd in ("CWD", "TYPE"):
            reply("250 ok" if cmd == "CWD" else "200 ok")
        elif cmd == "EPSV":
            data_listener = socket.socket()
            data_listener.bind(("127.0.0.1", 0))
            data_listener.listen(1)
            reply("229 passive (|||%d|)" % data_listener.getsockname()[1])
        elif cmd == "SIZE":
            reply(a.size_reply if a.size_reply else "213 %d" % len(content))
        elif cmd == "REST":
            offset = 0 if a.ignore_rest else int(arg)
            reply("350 restarting at " + arg)
        elif cmd in ("RETR", "LIST", "NLST"):
            body = content[offset:] if cmd == "RETR" else b"".join(b"file%04d.txt\r\n" % i for i in range(40))
            offset = 0
            reply("150 here it comes")
            d, _ = data_listener.accept()
            try:
                if a.drip:
                    for i in range(0, len(body), 4):
                        d.sendall(body[i:i + 4])
                        time.sleep(1)
                else:
                    d.sendall(body)
            except OSError:
                pass
            d.close()
            reply("226 done")
        elif cmd == "QUIT":
            reply("221 bye")
            break
        else:
            reply("502 not here")
    conn.close()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--ready", required=True)
    p.add_argument("--log", required=True)
    p.add_argument("--file", default="")
    p.add_argument("--drip", action="store_true")
    p.add_argument("--ignore-rest", action="store_true")
    p.add_argument("--size-reply")
    a = p.parse_args()
    content = open(a.file, "rb").read() if a.file else b""
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    tmp = a.ready + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(listener.getsockname()[1]))
    os.rename(tmp, a.ready)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn, a, content), daemon=True).start()


if __name__ == "__main__":
    main()

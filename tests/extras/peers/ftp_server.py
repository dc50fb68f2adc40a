"""The FTP peer of the FTP client's tests: pyftpdlib on 127.0.0.1, an ephemeral port, one user.

Writes the port to --ready once it listens and every command it receives to --log (the password
masked). Options make it require TLS, refuse EPSV, or name another address in its 227 replies.
"""
import argparse
import logging
import os
import signal
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--ready", required=True)
    p.add_argument("--log", required=True)
    p.add_argument("--user", default="tester")
    p.add_argument("--password", default="secret")
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--no-epsv", action="store_true")
    p.add_argument("--masquerade")
    a = p.parse_args()
    logging.basicConfig(level=logging.ERROR)

    authorizer = DummyAuthorizer()
    authorizer.add_user(a.user, a.password, a.root, perm="elradfmwMT")
    base = TLS_FTPHandler if a.cert else FTPHandler

    class Handler(base):
        def pre_process_command(self, line, cmd, arg):
            shown = "****" if cmd == "PASS" else (arg or "")
            with open(a.log, "a") as f:
                f.write((cmd + " " + shown).rstrip() + "\n")
            super().pre_process_command(line, cmd, arg)

    class TlsDataHandler(TLS_DTPHandler):
        # A client that secures the data connection before it sends the transfer command (curl does)
        # would otherwise look disconnected to this version and be dropped mid-handshake.
        def readable(self):
            if self._ssl_accepting or self._ssl_want_read:
                return True
            return super().readable()

    Handler.authorizer = authorizer
    if a.cert:
        Handler.dtp_handler = TlsDataHandler
        Handler.certfile = a.cert
        Handler.keyfile = a.key
        Handler.tls_control_required = True
        Handler.tls_data_required = True
    if a.no_epsv:
        Handler.proto_cmds = {k: v for k, v in base.proto_cmds.items() if k != "EPSV"}
    if a.masquerade:
        Handler.masquerade_address = a.masquerade

    server = FTPServer(("127.0.0.1", 0), Handler)
    port = server.socket.getsockname()[1]
    tmp = a.ready + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(port))
    os.rename(tmp, a.ready)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    server.serve_forever(timeout=0.2, handle_exit=False)


if __name__ == "__main__":
    main()

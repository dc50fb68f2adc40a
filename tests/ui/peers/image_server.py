#!/usr/bin/python3
"""An https server on loopback for the image loader's tests.

Serves the files of --root; /redirect answers 302 to /coin.png. Writes its port to --ready once it listens
and every requested path, one a line, to --log.
"""
import argparse
import os
import http.server
import ssl


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--ready", required=True)
    parser.add_argument("--log", required=True)
    args = parser.parse_args()

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **k):
            super().__init__(*a, directory=args.root, **k)

        def do_GET(self):
            with open(args.log, "a", encoding="utf-8") as log:
                log.write(self.path + "\n")
            if self.path == "/redirect":
                self.send_response(302)
                self.send_header("Location", "/coin.png")
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            super().do_GET()

        def log_message(self, *a):
            pass

    class Server(http.server.ThreadingHTTPServer):
        def handle_error(self, request, client_address):
            pass  # a client that stops reading (a body over its limit) is expected

    server = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(args.ready + ".part", "w", encoding="utf-8") as ready:
        ready.write(str(server.server_address[1]))
    os.replace(args.ready + ".part", args.ready)
    server.serve_forever()


if __name__ == "__main__":
    main()

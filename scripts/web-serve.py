#!/usr/bin/python3
"""Serves a folder on a loopback address with the content types a WebAssembly page needs.

Usage: web-serve.py DIR [PORT] [HOST]. Only loopback hosts are accepted.
"""
import functools
import http.server
import ipaddress
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".html": "text/html; charset=utf-8"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # quiet: the browser test reads its own logs
        pass


def main() -> int:
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    host = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    if host != "localhost" and not ipaddress.ip_address(host).is_loopback:
        print(f"web-serve: {host} is not a loopback address", file=sys.stderr)
        return 2
    server = http.server.ThreadingHTTPServer((host, port), functools.partial(Handler, directory=folder))
    print(f"Serving {folder} on http://{host}:{port}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Serves a folder on a loopback address with the content types a WebAssembly page needs.

A file with a precompressed copy beside it (NAME.br, NAME.gz, written by the build) is sent as
that copy with its Content-Encoding when the browser accepts it, and always with Vary:
Accept-Encoding; every answer says Cache-Control: no-cache (the service worker keeps the build).

Usage: web-serve.py DIR [PORT] [HOST]. Only loopback hosts are accepted.
"""
import email.utils
import functools
import http.server
import ipaddress
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
                      ".html": "text/html; charset=utf-8", ".webmanifest": "application/manifest+json",
                      ".otf": "font/otf", ".ttf": "font/ttf"}
    encodings = (("br", ".br"), ("gzip", ".gz"))

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?", 1)[0].endswith("/"):
            path = os.path.join(path, "index.html")
        packed = self.precompressed(path)
        if not packed:
            return super().send_head()
        encoding, file = packed
        mtime = int(os.path.getmtime(path))
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if mtime <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return None
            except (TypeError, ValueError, IndexError, OverflowError):
                pass
        f = open(file, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        self.send_header("Last-Modified", self.date_time_string(mtime))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f

    def precompressed(self, path):
        """(encoding, file) of the copy to send for path, or None."""
        if not os.path.isfile(path):
            return None
        accepted = [a.split(";")[0].strip() for a in self.headers.get("Accept-Encoding", "").split(",")]
        for encoding, suffix in self.encodings:
            if encoding in accepted and os.path.isfile(path + suffix) and \
                    os.path.getmtime(path + suffix) >= os.path.getmtime(path):
                return encoding, path + suffix
        return None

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

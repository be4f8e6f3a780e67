#!/usr/bin/env python3
"""Serves the browser build (build/web/apps) on http://127.0.0.1:PORT/.

Local only: it binds the loopback address. "/" opens the game's page.
Usage: serve-web.py [--port 8080] [--root build/web/apps]
"""
import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
    }

    def do_GET(self):
        if self.path == "/" or self.path.startswith("/?"):
            query = self.path[1:]
            self.send_response(302)
            self.send_header("Location", "/fishgame.html" + query)
            self.end_headers()
            return
        super().do_GET()

    def end_headers(self):
        # A rebuilt page is picked up at the next reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("FISH_WEB_QUIET") != "1":
            super().log_message(fmt, *args)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--root", default=os.path.join(here, "..", "build", "web", "apps"))
    args = parser.parse_args()
    page = os.path.join(args.root, "fishgame.html")
    if not os.path.isfile(page):
        sys.exit(f"serve-web: {page} is missing: run scripts/build-web.sh")
    handler = functools.partial(Handler, directory=args.root)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        print(f"serve-web: the game is on http://127.0.0.1:{args.port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()

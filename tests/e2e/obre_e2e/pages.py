"""Pages served on 127.0.0.1 by the test itself: plain pages, redirects,
slow pages, pop-ups and files to save, pages behind a sign-in, over http or https."""
import base64
import html
import http.server
import threading
import time


def page(title, body=""):
    return (f"<!DOCTYPE html><html><head><meta charset='utf-8'><title>{html.escape(title)}</title></head>"
            f"<body>{body}</body></html>")


class Route:
    def __init__(self, body=b"", status=200, headers=None, delay=0.0, content_type="text/html; charset=utf-8",
                 sign_in=None, refused=b"", pace=None, cut=None):
        """sign_in: (realm, user, password) of Basic authentication; a
        request without them gets 401 and the refused body.
        pace: (bytes, seconds), the body is sent that many bytes at a time
        with a pause between. cut: only that many bytes of the body are sent
        before the connection closes, though the header announces them all."""
        self.body = body.encode() if isinstance(body, str) else body
        self.status = status
        self.headers = headers or {}
        self.delay = delay
        self.content_type = content_type
        self.sign_in = sign_in
        self.refused = refused.encode() if isinstance(refused, str) else refused
        self.pace = pace
        self.cut = cut


class PageServer:
    """Serves its routes by path; every request is remembered."""

    def __init__(self, ssl_context=None):
        self.ssl_context = ssl_context
        self.routes = {}
        self.requests = []
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                server.requests.append(self.path)
                route = server.routes.get(self.path) or server.routes.get(self.path.split("?")[0])
                if route is None:
                    self.send_error(404)
                    return
                if route.delay:
                    time.sleep(route.delay)
                status, body, headers = route.status, route.body, dict(route.headers)
                if route.sign_in:
                    realm, user, password = route.sign_in
                    expected = "Basic " + base64.b64encode(f"{user}:{password}".encode()).decode()
                    if self.headers.get("Authorization") != expected:
                        status, body = 401, route.refused
                        headers = {"WWW-Authenticate": f'Basic realm="{realm}"'}
                self.send_response(status)
                self.send_header("Content-Type", route.content_type)
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Cache-Control", "no-store")
                for name, value in headers.items():
                    self.send_header(name, value)
                self.end_headers()
                if route.cut is not None:
                    body = body[:route.cut]
                step, pause = route.pace or (len(body) or 1, 0)
                try:
                    for start in range(0, len(body), step):
                        self.wfile.write(body[start:start + step])
                        self.wfile.flush()
                        if pause and start + step < len(body):
                            time.sleep(pause)
                except (BrokenPipeError, ConnectionResetError):
                    return
                if route.cut is not None:
                    self.close_connection = True

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        if ssl_context:
            self.httpd.socket = ssl_context.wrap_socket(self.httpd.socket, server_side=True)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    @property
    def base(self):
        scheme = "https" if self.ssl_context else "http"
        return f"{scheme}://127.0.0.1:{self.httpd.server_address[1]}"

    def url(self, path):
        return self.base + path

    def add(self, path, route_or_title, body=""):
        """Serves a page with that title, or the given route."""
        self.routes[path] = route_or_title if isinstance(route_or_title, Route) else Route(page(route_or_title, body))
        return self.url(path)

    def file(self, path, data, name, content_type="application/octet-stream", headers=None, **options):
        """Serves data as a file to save under that name."""
        headers = {"Content-Disposition": f'attachment; filename="{name}"', **(headers or {})}
        self.routes[path] = Route(data, content_type=content_type, headers=headers, **options)
        return self.url(path)

    def redirect(self, path, target):
        self.routes[path] = Route(status=302, headers={"Location": target})
        return self.url(path)

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()

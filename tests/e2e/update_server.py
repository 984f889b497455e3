"""A loopback HTTP server standing in for the update server: it counts connections and answers
"/update.ini" as the test says (a body, a status, a huge body, or never)."""

import http.server
import socketserver
import threading


class UpdateServer:
    def __init__(self, body=b"2110", status=200, hang=False, redirects=0, delay=0.0):
        self.body, self.status, self.hang, self.redirects, self.delay = body, status, hang, redirects, delay
        self.answered = threading.Event()
        self.connections = 0
        self.requests = []
        self.release = threading.Event()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                server.requests.append(self.path)
                if server.hang:
                    server.release.wait(60)
                    return
                hop = self.path.count("/hop")
                if hop < server.redirects:
                    self.send_response(302)
                    self.send_header("Location", "/hop" * (hop + 1) + "/update.ini")
                    self.send_header("Content-Length", "0")
                    self.end_headers()
                    return
                if server.delay:
                    server.release.wait(server.delay)
                body = server.body
                self.send_response(server.status)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                try:
                    self.wfile.write(body)
                except (BrokenPipeError, ConnectionResetError):
                    pass  # the client stopped reading a body that is too long
                server.answered.set()

        class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
            daemon_threads = True
            allow_reuse_address = True

            def verify_request(self, request, client_address):
                server.connections += 1
                return True

        self.httpd = Server(("127.0.0.1", 0), Handler)
        self.port = self.httpd.server_address[1]
        self.address = f"http://127.0.0.1:{self.port}/update.ini"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.release.set()
        self.httpd.shutdown()
        self.httpd.server_close()

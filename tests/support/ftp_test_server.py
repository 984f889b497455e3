#!/usr/bin/python3
"""A loopback FTP server for the tests: pyftpdlib on 127.0.0.1 at a free port.

    ftp_test_server.py ROOT [--user U --password P] [--tls DIR] [--tls-required]
                            [--stall] [--log FILE]

Prints "PORT <n>" on standard output once it listens, then serves until killed (or until
its standard input closes, so a test that dies never leaves it behind).
--tls DIR    offers AUTH TLS with a self-signed certificate for 127.0.0.1 written to
             DIR/cert.pem (the authority a client must trust) and DIR/key.pem.
--tls-required  refuses login and data without TLS.
--stall      a server that accepts connections and never says a word.
--throttle N receive at most N bytes a second.
--log FILE   every command received, one per line (the password shown as PASS ***)."""

import argparse
import logging
import os
import socket
import sys
import threading


def make_certificate(folder):
    from OpenSSL import crypto
    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(1)
    cert.gmtime_adj_notBefore(-60)
    cert.gmtime_adj_notAfter(3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
    ])
    cert.sign(key, "sha256")
    cert_file = os.path.join(folder, "cert.pem")
    key_file = os.path.join(folder, "key.pem")
    with open(cert_file, "wb") as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    with open(key_file, "wb") as f:
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
    return cert_file, key_file


def exit_when_stdin_closes():
    def watch():
        try:
            while sys.stdin.buffer.read(1):
                pass
        finally:
            os._exit(0)
    threading.Thread(target=watch, daemon=True).start()


def stall():
    sock = socket.socket()
    sock.bind(("127.0.0.1", 0))
    sock.listen(8)
    print("PORT", sock.getsockname()[1], flush=True)
    held = []
    while True:
        conn, _ = sock.accept()
        held.append(conn)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--user", default="user")
    parser.add_argument("--password", default="pass")
    parser.add_argument("--tls")
    parser.add_argument("--tls-required", action="store_true")
    parser.add_argument("--stall", action="store_true")
    parser.add_argument("--log")
    parser.add_argument("--throttle", type=int, default=0)
    args = parser.parse_args()
    exit_when_stdin_closes()
    if args.stall:
        stall()
        return

    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
    from pyftpdlib.servers import FTPServer

    logging.basicConfig(level=logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    base = FTPHandler
    if args.tls:
        cert_file, key_file = make_certificate(args.tls)
        base = TLS_FTPHandler
    log_file = open(args.log, "a", buffering=1) if args.log else None

    class Handler(base):
        auth_failed_timeout = 0.1

        def pre_process_command(self, line, cmd, arg):
            if log_file:
                log_file.write(("PASS ***" if cmd == "PASS" else line) + "\n")
            return super().pre_process_command(line, cmd, arg)

    if args.throttle:
        from pyftpdlib.handlers import ThrottledDTPHandler

        class Throttled(ThrottledDTPHandler):
            read_limit = args.throttle

        Handler.dtp_handler = Throttled
    Handler.authorizer = authorizer
    Handler.passive_ports = None
    if args.tls:
        Handler.certfile = cert_file
        Handler.keyfile = key_file
        Handler.tls_control_required = args.tls_required
        Handler.tls_data_required = args.tls_required
    server = FTPServer(("127.0.0.1", 0), Handler)
    print("PORT", server.socket.getsockname()[1], flush=True)
    server.serve_forever(timeout=0.2)


if __name__ == "__main__":
    main()

"""python3 -m unittest discover -s web/tests -p '*_test.py': the local server sends the
pre-compressed file the browser takes, with the file's own type, and nothing outside its folder."""
import http.client
import importlib.util
import pathlib
import tempfile
import threading
import unittest

spec = importlib.util.spec_from_file_location("serve", pathlib.Path(__file__).parent.parent / "serve.py")
serve = importlib.util.module_from_spec(spec)
spec.loader.exec_module(serve)


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        root = pathlib.Path(cls.tmp.name) / "site"
        root.mkdir()
        (root / "game.wasm").write_bytes(b"raw")
        (root / "game.wasm.br").write_bytes(b"brotli")
        (root / "game.wasm.gz").write_bytes(b"gzip")
        (root / "page.js").write_bytes(b"plain")
        (pathlib.Path(cls.tmp.name) / "secret.txt").write_bytes(b"secret")

        def handler(*a, **kw):
            return serve.Handler(*a, directory=str(root), **kw)

        cls.server = serve.http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        cls.server.RequestHandlerClass.log_message = lambda *a: None
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.tmp.cleanup()

    def get(self, path, headers=None):
        conn = http.client.HTTPConnection("127.0.0.1", self.server.server_address[1])
        conn.request("GET", path, headers=headers or {})
        reply = conn.getresponse()
        body = reply.read()
        conn.close()
        return reply, body

    def test_the_coding_the_browser_takes(self):
        cases = [
            # Accept-Encoding, body, Content-Encoding
            ("br, gzip", b"brotli", "br"),
            ("gzip, deflate", b"gzip", "gzip"),
            ("gzip;q=0, br;q=0", b"raw", None),
            ("br;q=0, gzip", b"gzip", "gzip"),
            ("", b"raw", None),
        ]
        for accept, body, coding in cases:
            with self.subTest(accept=accept):
                reply, got = self.get("/game.wasm", {"Accept-Encoding": accept})
                self.assertEqual(reply.status, 200)
                self.assertEqual(got, body)
                self.assertEqual(reply.getheader("Content-Encoding"), coding)
                self.assertEqual(reply.getheader("Content-Type"), "application/wasm")

    def test_a_file_without_compressed_copies_is_sent_as_it_is(self):
        reply, got = self.get("/page.js", {"Accept-Encoding": "br"})
        self.assertEqual((reply.status, got, reply.getheader("Content-Encoding")), (200, b"plain", None))

    def test_a_revalidation_costs_no_body(self):
        reply, _ = self.get("/game.wasm")
        again, body = self.get("/game.wasm", {"If-Modified-Since": reply.getheader("Last-Modified")})
        self.assertEqual((again.status, body), (304, b""))

    def test_nothing_outside_the_folder(self):
        for path in ["/../secret.txt", "/%2e%2e/secret.txt", "/missing.js"]:
            with self.subTest(path=path):
                reply, body = self.get(path)
                self.assertEqual(reply.status, 404)
                self.assertNotIn(b"secret", body)


if __name__ == "__main__":
    unittest.main()

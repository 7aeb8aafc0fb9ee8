// A static file server for the browser build on 127.0.0.1, as a plain web server would serve it:
// the right types (application/wasm for the module), the brotli or gzip copy make_site.py wrote
// when the browser accepts it, validators so a revisit costs a 304, and nothing outside the site.
// Used by scripts/web.sh and by the browser check, which starts it in its own process.
// Usage: node web/serve.mjs SITE_DIR [PORT]   (PORT 0 or none: any free port; the URL is printed)
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import {fileURLToPath} from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json; charset=utf-8",
  ".webmanifest": "application/manifest+json; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".jpg": "image/jpeg",
  ".ico": "image/x-icon",
  ".pack": "application/octet-stream",
};

function pickEncoding(filePath, acceptEncoding) {
  const accepted = String(acceptEncoding || "");
  for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
    if (accepted.includes(encoding) && fs.existsSync(filePath + suffix)) {
      return {encoding, file: filePath + suffix};
    }
  }
  return {encoding: null, file: filePath};
}

// The file a request names, or null for anything outside the site (.. and its encodings alike).
function fileFor(root, requestUrl) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(requestUrl, "http://127.0.0.1").pathname);
  } catch {
    return null;
  }
  if (pathname.includes("\0")) return null;
  if (pathname.endsWith("/")) pathname += "index.html";
  const filePath = path.resolve(root, "." + pathname);
  if (!filePath.startsWith(root + path.sep)) return null;
  if (path.basename(filePath).startsWith(".")) return null;
  return filePath;
}

export function startServer(siteDir, port = 0) {
  const root = path.resolve(siteDir);
  const server = http.createServer((request, response) => {
    const filePath = fileFor(root, request.url);
    let stat = null;
    try {
      stat = filePath ? fs.statSync(filePath) : null;
    } catch {
      stat = null;
    }
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, {Allow: "GET, HEAD"}).end();
      return;
    }
    if (!stat || !stat.isFile()) {
      response.writeHead(404, {"Content-Type": "text/plain"}).end("not found\n");
      return;
    }
    const {encoding, file} = pickEncoding(filePath, request.headers["accept-encoding"]);
    const served = fs.statSync(file);
    const tag = `"${served.size.toString(16)}-${Math.floor(served.mtimeMs).toString(16)}${encoding ? "-" + encoding : ""}"`;
    const headers = {
      "Content-Type": kTypes[path.extname(filePath)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      ETag: tag,
      Vary: "Accept-Encoding",
      "X-Content-Type-Options": "nosniff",
    };
    if (encoding) headers["Content-Encoding"] = encoding;
    if (request.headers["if-none-match"] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    headers["Content-Length"] = served.size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      resolve({server, url: `http://127.0.0.1:${server.address().port}/`});
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [siteDir, port] = process.argv.slice(2);
  if (!siteDir || !fs.existsSync(path.join(siteDir, "index.html"))) {
    console.error("usage: node web/serve.mjs SITE_DIR [PORT]  (SITE_DIR holds index.html)");
    process.exit(2);
  }
  const {url} = await startServer(siteDir, Number(port || 0));
  console.log(`Vorpel is served at ${url}  (Ctrl-C stops the server)`);
}

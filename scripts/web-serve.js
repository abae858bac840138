#!/usr/bin/env node
// Serves the browser files on loopback: node scripts/web-serve.js DIR [PORT] (default 8080; 0 picks
// a free port). Prints "serving http://127.0.0.1:PORT/puffworks.html" once it listens. Beside the
// files it answers the game's time service with the current UTC time, as time.json beside the page
// (what the browser build asks, so a page served from any folder finds it) and as the desktop's
// plain-text time page, and its analytics opt-out page, as the game's own services do on the
// desktop; a host without them leaves the game on the device clock and the privacy dialog's texts as
// they stand.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const zlib = require("zlib");

const root = path.resolve(process.argv[2] || "build-web");
const port = Number(process.argv[3] || 8080);
const kTimePath = "/wp-content/uploads/Timer.php";
const kTimeFile = "time.json";
// The game's own analytics service answers its opt-out page's address the same way.
const kOptOutPath = "/analytics/opt-out-url";
const kOptOutPage = "https://puffworks.example/opt-out";
const kTypes = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png"};

// month-day-year/hours:minutes:seconds without leading zeros, in UTC.
function timeText(now) {
  return `${now.getUTCMonth() + 1}-${now.getUTCDate()}-${now.getUTCFullYear()}/` +
         `${now.getUTCHours()}:${now.getUTCMinutes()}:${now.getUTCSeconds()}`;
}

// Compressed once per file version: the data file is large and the same for every load.
const compressed = new Map();
function gzipped(file, bytes) {
  const key = file + ":" + fs.statSync(file).mtimeMs;
  if (!compressed.has(key)) compressed.set(key, zlib.gzipSync(bytes, {level: 6}));
  return compressed.get(key);
}

const server = http.createServer((request, reply) => {
  const url = new URL(request.url, "http://127.0.0.1");
  if (request.method !== "GET" && request.method !== "HEAD") {
    reply.writeHead(405, {"Allow": "GET, HEAD"}).end();
    return;
  }
  if (url.pathname === kTimePath) {
    reply.writeHead(200, {"Content-Type": "text/plain", "Cache-Control": "no-store"}).end(timeText(new Date()));
    return;
  }
  if (path.posix.basename(url.pathname) === kTimeFile) {
    reply.writeHead(200, {"Content-Type": "application/json", "Cache-Control": "no-store"})
      .end(JSON.stringify({time: timeText(new Date())}));
    return;
  }
  if (url.pathname === kOptOutPath) {
    reply.writeHead(200, {"Content-Type": "text/plain", "Cache-Control": "no-store"}).end(kOptOutPage);
    return;
  }
  // Only files directly in the folder: no path can step out of it.
  const name = path.basename(decodeURIComponent(url.pathname)) || "puffworks.html";
  const file = path.join(root, name);
  fs.readFile(file, (error, bytes) => {
    if (error || path.dirname(file) !== root) {
      reply.writeHead(404, {"Content-Type": "text/plain"}).end("Not Found");
      return;
    }
    const headers = {"Content-Type": kTypes[path.extname(name)] || "application/octet-stream", "Cache-Control": "no-cache"};
    if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
      headers["Content-Encoding"] = "gzip";
      bytes = gzipped(file, bytes);
    }
    reply.writeHead(200, headers).end(request.method === "HEAD" ? undefined : bytes);
  });
});
server.listen(port, "127.0.0.1", () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/puffworks.html`);
});

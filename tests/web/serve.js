'use strict';
// Serves the browser build on 127.0.0.1 only, gzipped as a real web server would send it, with an ETag and a
// Last-Modified so that a browser's revalidation of an unchanged file costs a 304 and no body.
//   node tests/web/serve.js DIR [PORT]      (scripts/web --serve)
// The browser test starts it on a free port through serve().
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const zlib = require('node:zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

function serve(dir, port = 0) {
  const root = fs.realpathSync(dir);
  const gzipped = new Map();  // file -> gzip bytes, made on the first request
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, '.' + name);
    // Only files inside the build folder, never a path that climbs out of it.
    if ((file !== root && !file.startsWith(root + path.sep)) || !TYPES[path.extname(file)] ||
        !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    const stat = fs.statSync(file);
    const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '') && path.extname(file) !== '.png';
    // Each encoding is its own representation, with a tag of its own.
    const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${gzip ? '-gz' : ''}"`;
    const headers = { 'Content-Type': TYPES[path.extname(file)], 'Cache-Control': 'no-cache', ETag: tag,
                      'Last-Modified': stat.mtime.toUTCString(), Vary: 'Accept-Encoding' };
    const since = Date.parse(req.headers['if-modified-since'] || '');
    const matches = req.headers['if-none-match']
      ? req.headers['if-none-match'].split(',').some((t) => t.trim().replace(/^W\//, '') === tag)
      : !Number.isNaN(since) && Math.floor(stat.mtimeMs / 1000) <= Math.floor(since / 1000);
    if (matches) {
      res.writeHead(304, headers).end();
      return;
    }
    let body = fs.readFileSync(file);
    if (gzip) {
      const key = file + ':' + fs.statSync(file).mtimeMs;
      if (!gzipped.has(key)) gzipped.set(key, zlib.gzipSync(body, { level: 9 }));
      body = gzipped.get(key);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

module.exports = { serve };

if (require.main === module) {
  const dir = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!dir) {
    console.error('usage: node serve.js DIR [PORT]');
    process.exit(2);
  }
  serve(dir, port).then(({ url }) => console.log(`Veggie Sling: ${url} (Ctrl+C stops)`));
}

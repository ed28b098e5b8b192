// Serves a folder on 127.0.0.1 for a quick look at the browser build (node, no packages): each
// file compressed as the browser accepts (brotli, else gzip), with an ETag and Last-Modified, so
// that a browser revalidates with a 304 instead of downloading again.
// Usage: node serve.js FOLDER [PORT]   (PORT 0 picks a free one; the address is printed)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};
// Already compressed: sent as they are.
const STORED = new Set(['.png']);

// One entry per file, made again when the file changes: its bytes, their compressed forms, the
// validators.
const entries = new Map();
function entryOf(file, stat) {
  const key = `${stat.mtimeMs}:${stat.size}`;
  const known = entries.get(file);
  if (known && known.key === key) return known;
  const body = fs.readFileSync(file);
  const compress = !STORED.has(path.extname(file)) && body.length > 256;
  const entry = {
    key, body,
    etag: `"${crypto.createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`,
    modified: new Date(Math.floor(stat.mtimeMs / 1000) * 1000).toUTCString(),
    br: compress ? zlib.brotliCompressSync(body, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }) : null,
    gzip: compress ? zlib.gzipSync(body, { level: 9 }) : null,
  };
  entries.set(file, entry);
  return entry;
}

function accepts(req, coding) {
  return (req.headers['accept-encoding'] || '').split(',').some((part) => {
    const [name, q] = part.trim().split(';');
    return name.trim() === coding && !/q=0(\.0*)?$/.test((q || '').trim());
  });
}

// `onRequest(pathname, statusCode)` is told of every answer (the browser test counts them).
function serve(root, port, onListening, onRequest) {
  root = path.resolve(root);
  // Compressed before the first visit, so that no answer waits for it.
  for (const f of fs.readdirSync(root)) {
    const file = path.join(root, f), stat = fs.statSync(file);
    if (stat.isFile()) entryOf(file, stat);
  }
  const server = http.createServer((req, res) => {
    let name;
    try { name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname); } catch (e) { name = null; }
    const answer = (status, headers, body) => {
      res.writeHead(status, headers).end(req.method === 'HEAD' ? undefined : body);
      if (onRequest && name) onRequest(name, status);
    };
    if (name === null) { answer(400, { 'Content-Type': 'text/plain' }, 'bad address'); return; }
    if (req.method !== 'GET' && req.method !== 'HEAD') { answer(405, { Allow: 'GET, HEAD' }); return; }
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root + path.sep)) { answer(403, {}); return; }
    fs.stat(file, (err, stat) => {
      if (err || !stat.isFile()) { answer(404, { 'Content-Type': 'text/plain' }, 'not found'); return; }
      let entry;
      try { entry = entryOf(file, stat); } catch (e) { answer(500, { 'Content-Type': 'text/plain' }, 'unreadable'); return; }
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        // Stored, but asked about again each time: a new build shows at once.
        'Cache-Control': 'no-cache', ETag: entry.etag, 'Last-Modified': entry.modified, Vary: 'Accept-Encoding',
      };
      const match = req.headers['if-none-match'];
      const since = req.headers['if-modified-since'];
      if (match ? match.split(',').some((t) => t.trim() === entry.etag || t.trim() === '*')
        : since && Date.parse(since) >= Date.parse(entry.modified)) {
        answer(304, headers);
        return;
      }
      let body = entry.body;
      if (entry.br && accepts(req, 'br')) { body = entry.br; headers['Content-Encoding'] = 'br'; }
      else if (entry.gzip && accepts(req, 'gzip')) { body = entry.gzip; headers['Content-Encoding'] = 'gzip'; }
      headers['Content-Length'] = body.length;
      answer(200, headers, body);
    });
  });
  server.listen(port, '127.0.0.1', () => onListening(server));
  return server;
}

module.exports = { serve };

if (require.main === module) {
  const [root, port] = process.argv.slice(2);
  if (!root) { console.error('usage: node serve.js FOLDER [PORT]'); process.exit(2); }
  serve(root, Number(port || 8037), (server) => {
    console.log(`Serving ${path.resolve(root)} at http://127.0.0.1:${server.address().port}/ (Ctrl-C stops)`);
  });
}

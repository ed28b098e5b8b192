// Serves a folder on 127.0.0.1 for a quick look at the browser build (node, no packages).
// Usage: node serve.js FOLDER [PORT]   (PORT 0 picks a free one; the address is printed)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

function serve(root, port, onListening) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    const file = path.join(root, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found'); return; }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
      res.end(body);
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

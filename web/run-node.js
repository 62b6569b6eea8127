// Runs the browser build's game under node, headless, with the desktop program's flags:
//   node --no-experimental-fetch web/run-node.js build/web --autoplay --headless
// Exits with the game's exit code. Used by scripts/test-web to hold the page's game against
// the desktop one.
'use strict';
const path = require('path');
const [dir, ...args] = process.argv.slice(2);
if (!dir) {
  console.error('usage: node --no-experimental-fetch web/run-node.js BUILD_DIR [GAME FLAGS...]');
  process.exit(2);
}
const folder = path.resolve(dir);
globalThis.Module = {
  arguments: args,
  locateFile: (name) => path.join(folder, name),
  onRuntimeInitialized() {
    let code = 0;
    try {
      code = Module.callMain(args);
    } catch (e) {
      if (!(e && e.name === 'ExitStatus')) throw e;
      code = e.status;
    }
    process.exit(code || 0);
  },
};
// Run as a classic script, as the page does: its top-level `var Module` is then this global one.
globalThis.require = require;
globalThis.__dirname = folder;
process.chdir(folder);
require('vm').runInThisContext(require('fs').readFileSync(path.join(folder, 'craneyard.js'), 'utf8'),
                               {filename: 'craneyard.js'});

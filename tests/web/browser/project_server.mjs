// The project's own server for the site (scripts/serve_site.py), started on
// a free port for a test and stopped as a host that went away: for the
// tests of what it sends and of the page with no network.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { repo, site } from './harness.mjs';

export async function startProjectServer(folder = site) {
  const child = spawn('python3', [join(repo, 'scripts/serve_site.py'), folder, '0'], {
    env: { ...process.env, SNAKE_SERVE_QUIET: '1' },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  let said = '';
  child.stdout.setEncoding('utf8');
  const url = await new Promise((resolve, reject) => {
    child.stdout.on('data', (text) => {
      said += text;
      const found = said.match(/at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (found) resolve(found[1]);
    });
    child.once('exit', (code) => reject(new Error(`serve_site.py ended with ${code} before serving: ${said}`)));
  });
  return {
    url,
    async stop() {
      if (child.exitCode !== null || child.signalCode !== null) return;
      child.kill();
      await once(child, 'exit');
    },
  };
}

// A copy of the built site in a folder of its own, for a test that changes it.
export function copySite() {
  const folder = mkdtempSync(join(tmpdir(), 'snake-site-'));
  cpSync(site, folder, { recursive: true });
  return { folder, remove: () => rmSync(folder, { recursive: true, force: true }) };
}

// The browser build's rand() is the desktop C library's (rand_check, built
// with the page, compares it with the generator that web_tests holds to the
// desktop's rand()), so the food lands where it does on the desktop.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { repo } from './harness.mjs';

test('rand() in the browser build is the desktop\'s', () => {
  const out = execFileSync(process.execPath, [join(repo, 'build-web/rand_check.js')], { encoding: 'utf8' });
  assert.equal(out, '0 of 2000 values differ\n');
});

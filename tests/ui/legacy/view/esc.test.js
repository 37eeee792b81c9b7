import { test } from 'node:test';
import assert from 'node:assert/strict';
import { esc } from '../../../../ui/legacy/view/esc.js';

test('esc makes record text safe in content and attributes', () => {
  assert.equal(esc('<img src=x onerror="alert(1)">'), '&lt;img src=x onerror=&quot;alert(1)&quot;&gt;');
  assert.equal(esc("Tukang's & co"), 'Tukang&#39;s &amp; co');
  assert.equal(esc(null), '');
  assert.equal(esc(0), '0');
});

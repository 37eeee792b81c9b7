import { test } from 'node:test';
import assert from 'node:assert/strict';
import { project } from './core/plan/fixture.js';
import { S, svc } from '../../../ui/legacy/state.js';
import { revTot } from '../../../ui/legacy/core/contract/revisions.js';
import '../../../ui/legacy/tabs/rev.js';
import '../../../ui/legacy/tabs/ter.js';

test('the page services: revAdd saves a revision, the document data carries terms, contract and revisions', () => {
  const ctx = project([['Tanah', [['Galian', 'P1', 10]]]]);
  ctx.rec.set.oh = 10;
  S.ctx = ctx;
  assert.equal(svc.revAdd('Kontrak'), 'Rev.0');
  ctx.rec.set.krev = ctx.rec.revs[0].id;
  const ext = svc.docExt(ctx);
  assert.equal(ext.krev, ctx.rec.revs[0].id);
  assert.deepEqual(ext.revs.map((r) => [r.n, r.note, r.total]), [['Rev.0', 'Kontrak', revTot(ctx.rec.revs[0]).total]]);
  assert.equal(ext.ter.bo, 91);
  ext.revs[0].d[0].v = 999;
  assert.equal(ctx.rec.revs[0].d[0].v, 10, 'the document data holds copies');
});

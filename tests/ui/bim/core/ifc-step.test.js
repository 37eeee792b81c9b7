// Our own reading of the model's lines against the library's, on the fixture models and the sample:
// the same attributes for every entity, and the same element records, storeys, units and styles.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { ifcApi, W, readText } from './ifc-node.js';
import { ROOT } from '../../../fixtures/ifc/write.js';
import { house } from '../../../fixtures/ifc/models.js';
import { extractModel, styleMap } from '../../../../ui/bim/core/ifc-extract.js';
import { datumShift } from '../../../../ui/bim/core/ifc-read.js';
import { stepModel } from '../../../../ui/bim/core/ifc-step.js';
import { STEP_MSG } from '../../../../ui/bim/core/step-file.js';
import { refs } from '../../../../ui/bim/core/ifc-lines.js';

const MODELS = [
  'ui/contoh/rumah-dua-lantai.ifc',
  ...readdirSync(join(ROOT, 'tests/fixtures/ifc')).filter((f) => f.endsWith('.ifc')).map((f) => `tests/fixtures/ifc/${f}`),
];

/** Both readings of one file: the library's lines and ours, on one open model. */
async function both(bytes, use) {
  const api = await ifcApi();
  const model = api.OpenModel(bytes, { COORDINATE_TO_ORIGIN: true });
  assert.ok(model >= 0);
  try {
    return use(api, stepModel(api, W, model, bytes), model);
  } finally {
    api.CloseModel(model);
  }
}

test('every entity of every model reads to the same attributes as the library gives', async () => {
  for (const path of MODELS) {
    await both(new Uint8Array(readFileSync(join(ROOT, path))), (api, ours, model) => {
      const ids = api.GetAllLines(model);
      assert.ok(ids.size() > 20, path);
      for (let i = 0; i < ids.size(); i++) {
        const id = ids.get(i);
        const raw = api.GetRawLineData(model, id);
        assert.deepEqual(ours.GetRawLineData(model, id), raw, `${path} #${id}`);
        assert.equal(ours.GetLineType(model, id), api.GetLineType(model, id));
        // Single attributes, read alone, in an order that leaves the entity and comes back to it.
        for (let n = raw.arguments.length; n >= 0; n--) {
          assert.deepEqual(ours.attribute(model, id, n), raw.arguments[n], `${path} #${id} [${n}]`);
          assert.deepEqual(ours.references(model, id, n), refs(raw.arguments[n]), `${path} #${id} [${n}]`);
          if (i > 0) ours.attribute(model, ids.get(i - 1), 0);
        }
      }
      for (const cls of [W.IFCPRODUCT, W.IFCRELDEFINESBYPROPERTIES, W.IFCBUILDINGSTOREY]) {
        const list = (v) => Array.from({ length: v.size() }, (_, i) => v.get(i));
        assert.deepEqual(list(ours.GetLineIDsWithType(model, cls, true)), list(api.GetLineIDsWithType(model, cls, true)), path);
      }
    });
  }
});

test('the element records, storeys, units, styles and datum come out as from the library', async () => {
  for (const path of MODELS) {
    await both(new Uint8Array(readFileSync(join(ROOT, path))), (api, ours, model) => {
      const before = extractModel(api, W, model);
      const now = extractModel(ours, W, model);
      assert.ok(now.elements.length > 0, path);
      assert.deepEqual(now, before, path);
      assert.deepEqual(styleMap(ours, W, model), styleMap(api, W, model), path);
      const coord = api.GetCoordinationMatrix(model);
      assert.equal(datumShift(ours, model, now.storeys, now.units.len, coord),
        datumShift(api, model, before.storeys, before.units.len, coord), path);
    });
  }
});

test('values of every kind, with escapes, read as the library reads them', async () => {
  const text = [
    "#1=IFCPROPERTYSINGLEVALUE('a\\X2\\00E9\\X0\\b''c',$,IFCINTEGER(3),$);",
    "#2=IFCPROPERTYSINGLEVALUE('x',$,IFCLOGICAL(.U.),$);",
    "#3=IFCPROPERTYSINGLEVALUE('x',$,IFCREAL(1.5E-3),$);",
    "#4=IFCPROPERTYSINGLEVALUE('\\S\\a',$,IFCTEXT('\\X\\E9 \\\\ back'),$);",
    '#5=IFCCARTESIANPOINT((1,2,-3.));',
    '#6=IFCDIMENSIONALEXPONENTS(1,0,0,0,0,0,-2);',
    "#7=IFCPROPERTYLISTVALUE('l',$,(IFCLABEL('a'),IFCLABEL('b')),$);",
    '#8=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(1.,1.,1.)),$);',
    "#9 = IFCPROPERTYSINGLEVALUE( 'sp' , $ , IFCBOOLEAN(.F.) , $ ) ;",
    "#10=IFCPROPERTYSINGLEVALUE('\\X2\\D83DDE00\\X0\\ \\X4\\0001F600\\X0\\',$,IFCCOUNTMEASURE(4.),$);",
    "#11=IFCPROPERTYSINGLEVALUE('x',$,IFCLABEL('a;b)c(/*'),$);",
    "#12=IFCQUANTITYLENGTH('c',$,$,1.E3,$);",
    "#13=IFCQUANTITYCOUNT('c',$,$,-5,$);",
    "#14=IFCPROPERTYSINGLEVALUE('x',$,IFCLOGICAL(.T.),$);",
    "/* a comment; with a semicolon */ #15=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);",
    "#16=IFCPROPERTYSINGLEVALUE('utf-8 \u00e9',$,IFCREAL(+2.),$);",
    "#17=IFCRELASSOCIATESMATERIAL('g',$,$,$,( #1 , $,#2,(#3),IFCLABEL('#4')),#5);",
  ];
  const file = `ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('a;b'),'2;1');\nFILE_NAME('','',(''),(''),'','','');\nFILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n${text.join('\n')}\nENDSEC;\nEND-ISO-10303-21;\n`;
  await both(new TextEncoder().encode(file), (api, ours, model) => {
    for (let id = 1; id <= text.length; id++) {
      const raw = api.GetRawLineData(model, id);
      assert.deepEqual(ours.GetRawLineData(model, id), raw, text[id - 1]);
      raw.arguments.forEach((a, n) => {
        assert.deepEqual(ours.attribute(model, id, n), a, `${text[id - 1]} [${n}]`);
        assert.deepEqual(ours.references(model, id, n), refs(a), `${text[id - 1]} [${n}]`);
      });
      assert.deepEqual(ours.GetLine(model, id), api.GetLine(model, id), text[id - 1]);
    }
    assert.deepEqual(ours.GetLine(model, 15, true), api.GetLine(model, 15, true));
  });
});

test('a model whose relation points at a missing entity fails with a message naming it', async () => {
  const good = house();
  const rel = good.match(/#(\d+)=IFCRELASSOCIATESMATERIAL\(([^;]*),#(\d+)\);/);
  const broken = good.replace(rel[0], rel[0].replace(`,#${rel[3]});`, ',#987654);'));
  await assert.rejects(readText(broken), (e) => e.message === STEP_MSG.missing(987654));
});

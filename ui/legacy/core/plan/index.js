// The planner's public names in one place (see README.md in this folder).

export { ceilT, floorT, roundH, ceilLoad } from './round.js';
export { JD, JD0, LIM, jdSet, rowSet, lantaiN, tapak, capOf, siteCap, limits } from './settings.js';
export { isBoss, unitKind, labName, cname, anaOf, anaOpts, manualOf, durOf, labLoad, isMinor } from './labour.js';
export { GCAT, GCN, GREL, CURE, gcat } from './cats.js';
export { techOf, techOrd, techCons } from './tech.js';
export { netOf, topo, spanRun, span, SHIFT_MAX } from './network.js';
export { calOf, holidays, SCAN } from './calendar.js';
export { BLN, BLNL, tglL, tgl, ymd, dm, dayNum, isoOf, dow } from './dates.js';
export { plan } from './plan.js';
export { curvePts, reach, topWeek } from './curve.js';
export { crewTxt, crewList, heads, weekSpan } from './texts.js';
export { docData, planSummary } from './doc-data.js';

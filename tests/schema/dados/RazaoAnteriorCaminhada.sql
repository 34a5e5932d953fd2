CREATE OR ALTER PROCEDURE PREPROCESSA_MVGERAL (
    PCODEMPRESA VARCHAR(2),
    PCODPROD VARCHAR(6),
    PCODGRADE VARCHAR(4),
    PDT_MOVIMENTO TIMESTAMP,
    PSEQUENCIA INTEGER,
    POPERACAO VARCHAR(1),
    PDESLOCA INTEGER = 0)
AS
DECLARE VARIABLE DIA DATE;
DECLARE VARIABLE AMANHA DATE;
DECLARE VARIABLE ESTOQUE DOUBLE PRECISION = 0;
DECLARE VARIABLE MEDIO DOUBLE PRECISION = 0;
DECLARE VARIABLE NOVOMEDIO DOUBLE PRECISION;
DECLARE VARIABLE A_ESTOQ DOUBLE PRECISION;
DECLARE VARIABLE A_QTD DOUBLE PRECISION;
DECLARE VARIABLE A_TIPO VARCHAR(2);
DECLARE VARIABLE A_MEDIO DOUBLE PRECISION;
DECLARE VARIABLE M_CHAVE CHAR(8) CHARACTER SET OCTETS;
DECLARE VARIABLE M_DATA TIMESTAMP;
DECLARE VARIABLE M_TIPOMOV VARCHAR(2);
DECLARE VARIABLE M_QTD DOUBLE PRECISION;
DECLARE VARIABLE M_CUSTO DOUBLE PRECISION;
DECLARE VARIABLE M_ESTOQANT DOUBLE PRECISION;
DECLARE VARIABLE M_MEDANT DOUBLE PRECISION;
DECLARE VARIABLE M_MEDIO DOUBLE PRECISION;
DECLARE VARIABLE M_SEQ INTEGER;
DECLARE VARIABLE DESDE DATE;
DECLARE VARIABLE SOMA DOUBLE PRECISION;
DECLARE VARIABLE COMCUSTO INTEGER;
BEGIN
  /* Re-walks one product, grade and branch from one place of the ledger on
     (the movement of that day with that order, and everything after it):
     stock and average cost before each movement and the average after it.
     It starts from the movement just before that place, so the rows before
     it are never read, and it rewrites only the rows whose values change.
     Last, the average after the last movement goes to COMPPROD. The order
     within each day (SEQUENCIA) is kept by the triggers; a removal passes
     PDESLOCA -1 so that the rows after it on its day close the gap in the
     same write as their balances (one write per row instead of two). Rows
     are rewritten through their DB_KEY, read with them. */
  IF (PCODEMPRESA IS NULL OR PCODPROD IS NULL OR PDT_MOVIMENTO IS NULL) THEN
    EXIT;
  IF (PCODGRADE IS NULL OR PCODGRADE = '') THEN
    PCODGRADE = '0000';
  PSEQUENCIA = COALESCE(PSEQUENCIA, 1);
  PDESLOCA = COALESCE(PDESLOCA, 0);
  DIA = CAST(PDT_MOVIMENTO AS DATE);
  AMANHA = DATEADD(1 DAY TO DIA);

  /* The movement just before the place: earlier on the same day, or else the
     last one of an earlier day. */
  A_TIPO = NULL;
  SELECT FIRST 1 M.ESTOQANT, M.QUANTIDADE, M.TIPOMOV, M.PRECOMEDIO
    FROM MVGERAL M
   WHERE M.CODEMPRESA = :PCODEMPRESA AND M.CODPROD = :PCODPROD AND M.CODGRADE = :PCODGRADE
     AND M.DT_MOVIMENTO >= :DIA AND M.DT_MOVIMENTO < :AMANHA AND M.SEQUENCIA < :PSEQUENCIA
   ORDER BY M.CODEMPRESA DESC, M.CODPROD DESC, M.CODGRADE DESC, M.DT_MOVIMENTO DESC, M.SEQUENCIA DESC
    INTO :A_ESTOQ, :A_QTD, :A_TIPO, :A_MEDIO;
  IF (A_TIPO IS NULL) THEN
    SELECT FIRST 1 M.ESTOQANT, M.QUANTIDADE, M.TIPOMOV, M.PRECOMEDIO
      FROM MVGERAL M
     WHERE M.CODEMPRESA = :PCODEMPRESA AND M.CODPROD = :PCODPROD AND M.CODGRADE = :PCODGRADE
       AND M.DT_MOVIMENTO < :DIA
     ORDER BY M.CODEMPRESA DESC, M.CODPROD DESC, M.CODGRADE DESC, M.DT_MOVIMENTO DESC, M.SEQUENCIA DESC
      INTO :A_ESTOQ, :A_QTD, :A_TIPO, :A_MEDIO;
  IF (A_TIPO IS NOT NULL) THEN
  BEGIN
    IF (A_TIPO > '50') THEN
      ESTOQUE = COALESCE(A_ESTOQ, 0) - COALESCE(A_QTD, 0);
    ELSE
      ESTOQUE = COALESCE(A_ESTOQ, 0) + COALESCE(A_QTD, 0);
    MEDIO = COALESCE(A_MEDIO, 0);
  END

  /* A removal whose day holds, after it, no entry that brings a cost: the
     average stays as it is over those rows, and each one's stock before it
     is the stock here plus the movements before it on the day. They are
     written by one statement (the values the walk below would write), and
     the walk goes on from the next day. The plans keep to the product's
     index: the day's index would read every product of a busy day. */
  DESDE = DIA;
  /* One read of the day's later rows tells both whether such an entry
     follows and how much they move the stock. */
  COMCUSTO = 0;
  SOMA = NULL;
  IF (PDESLOCA <> 0) THEN
    SELECT SUM(IIF(M.TIPOMOV > '50', -COALESCE(M.QUANTIDADE, 0), COALESCE(M.QUANTIDADE, 0))),
           MAX(IIF(M.TIPOMOV <= '50' AND M.PRECOCUSTO > 0 AND M.QUANTIDADE > 0, 1, 0))
      FROM MVGERAL M
     WHERE M.CODEMPRESA = :PCODEMPRESA AND M.CODPROD = :PCODPROD AND M.CODGRADE = :PCODGRADE
       AND M.DT_MOVIMENTO >= :DIA AND M.DT_MOVIMENTO < :AMANHA AND M.SEQUENCIA >= :PSEQUENCIA
      PLAN (M INDEX (MVGERAL_IDX1))
      INTO :SOMA, :COMCUSTO;
  IF (PDESLOCA <> 0 AND COALESCE(COMCUSTO, 0) = 0) THEN
  BEGIN
    MERGE INTO MVGERAL M
    USING (SELECT D.RDB$DB_KEY AS CHAVE, D.SEQUENCIA AS SEQ,
                  SUM(IIF(D.TIPOMOV > '50', -COALESCE(D.QUANTIDADE, 0), COALESCE(D.QUANTIDADE, 0)))
                    OVER (ORDER BY D.DT_MOVIMENTO, D.SEQUENCIA) AS ACUMULADO,
                  IIF(D.TIPOMOV > '50', -COALESCE(D.QUANTIDADE, 0), COALESCE(D.QUANTIDADE, 0)) AS PROPRIO
             FROM MVGERAL D
            WHERE D.CODEMPRESA = :PCODEMPRESA AND D.CODPROD = :PCODPROD AND D.CODGRADE = :PCODGRADE
              AND D.DT_MOVIMENTO >= :DIA AND D.DT_MOVIMENTO < :AMANHA AND D.SEQUENCIA >= :PSEQUENCIA
             PLAN (D INDEX (MVGERAL_IDX1))) S
       ON M.RDB$DB_KEY = S.CHAVE
    WHEN MATCHED THEN
      UPDATE SET ESTOQANT = :ESTOQUE + (S.ACUMULADO - S.PROPRIO), PRECMEDANT = :MEDIO, PRECOMEDIO = :MEDIO,
                 SEQUENCIA = S.SEQ + :PDESLOCA;
    ESTOQUE = ESTOQUE + COALESCE(SOMA, 0);
    DESDE = AMANHA;
  END

  /* Walked in ledger order. A row moved to an earlier order (SEQUENCIA - 1)
     is not met again: the rows are chosen before they are written (the
     plan sorts them; "+ 0" keeps the sort), and along MVGERAL_IDX1 it would
     fall behind the walk. The rows come from the product's own index: on
     the date index alone the walk would read every product's movements
     from its first day on (a month back, every row of the branch). */
  FOR SELECT M.RDB$DB_KEY, M.DT_MOVIMENTO, M.SEQUENCIA, M.TIPOMOV, M.QUANTIDADE, M.PRECOCUSTO,
             M.ESTOQANT, M.PRECMEDANT, M.PRECOMEDIO
        FROM MVGERAL M
       WHERE M.CODEMPRESA = :PCODEMPRESA AND M.CODPROD = :PCODPROD AND M.CODGRADE = :PCODGRADE
         AND M.DT_MOVIMENTO >= :DESDE AND (M.DT_MOVIMENTO >= :AMANHA OR M.SEQUENCIA >= :PSEQUENCIA)
       PLAN SORT (M INDEX (MVGERAL_IDX1))
       ORDER BY M.DT_MOVIMENTO, M.SEQUENCIA + 0
        INTO :M_CHAVE, :M_DATA, :M_SEQ, :M_TIPOMOV, :M_QTD, :M_CUSTO, :M_ESTOQANT, :M_MEDANT, :M_MEDIO
  DO
  BEGIN
    M_QTD = COALESCE(M_QTD, 0);
    /* Only an entry that brings a cost moves the average (the function's
       own rule); the others keep it without a call. */
    IF (M_TIPOMOV <= '50' AND M_CUSTO > 0 AND M_QTD > 0) THEN
      NOVOMEDIO = FMEDIO_MVGERAL(ESTOQUE, MEDIO, M_TIPOMOV, M_QTD, M_CUSTO);
    ELSE
      NOVOMEDIO = MEDIO;
    /* Only the ledger's own columns change: the update trigger has nothing
       to re-process for them. */
    IF (PDESLOCA <> 0 AND M_DATA < AMANHA) THEN
      UPDATE MVGERAL SET ESTOQANT = :ESTOQUE, PRECMEDANT = :MEDIO, PRECOMEDIO = :NOVOMEDIO,
             SEQUENCIA = :M_SEQ + :PDESLOCA
       WHERE RDB$DB_KEY = :M_CHAVE;
    ELSE IF (M_ESTOQANT IS DISTINCT FROM ESTOQUE OR M_MEDANT IS DISTINCT FROM MEDIO
             OR M_MEDIO IS DISTINCT FROM NOVOMEDIO) THEN
      UPDATE MVGERAL SET ESTOQANT = :ESTOQUE, PRECMEDANT = :MEDIO, PRECOMEDIO = :NOVOMEDIO
       WHERE RDB$DB_KEY = :M_CHAVE;
    IF (M_TIPOMOV > '50') THEN
      ESTOQUE = ESTOQUE - M_QTD;
    ELSE
      ESTOQUE = ESTOQUE + M_QTD;
    MEDIO = NOVOMEDIO;
  END

  UPDATE COMPPROD SET PRECOMEDIO = :MEDIO
   WHERE CODEMPRESA = :PCODEMPRESA AND CODPROD = :PCODPROD AND CODGRADE = :PCODGRADE
     AND PRECOMEDIO IS DISTINCT FROM :MEDIO;
END

CREATE OR ALTER PROCEDURE PREPROCESSA_MVGERAL_PENDENTES
AS
DECLARE VARIABLE E VARCHAR(2);
DECLARE VARIABLE P VARCHAR(6);
DECLARE VARIABLE G VARCHAR(4);
DECLARE VARIABLE D TIMESTAMP;
BEGIN
  /* The walks put off by the ledger's triggers while the transaction's
     context MVGERAL_ADIA is 'S': each product, grade and branch once, from
     the first movement of its earliest changed day, so every later row ends
     as a walk at each write would have left it. */
  FOR SELECT CODEMPRESA, CODPROD, CODGRADE, DT_MOVIMENTO FROM MVGERAL_PENDENTE
       ORDER BY CODEMPRESA, CODPROD, CODGRADE
        INTO :E, :P, :G, :D
  DO
    EXECUTE PROCEDURE PREPROCESSA_MVGERAL(:E, :P, :G, :D, 1, 'A');
  DELETE FROM MVGERAL_PENDENTE;
END

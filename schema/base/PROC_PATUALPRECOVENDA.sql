CREATE OR ALTER PROCEDURE PATUALPRECOVENDA (
    PCODPROD VARCHAR(6))
AS
BEGIN
  /* Run by the resale-price trigger of COMPPROD after it has set the three
     sale prices of product PCODPROD. The prices are written to PRODUTO by
     the trigger itself and every screen and writer of this system reads
     them from there, so there is nothing more to derive: the procedure is
     the hook an installation may fill (price lists of its own, a notice to
     the stations) and does nothing here. */
  EXIT;
END

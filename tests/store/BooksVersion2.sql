-- The layout of data version 2, as the program created it: upgrade tests start from it.
CREATE TABLE IF NOT EXISTS "JVDet" (
  "JVID" INTEGER NOT NULL CONSTRAINT "range:JVDet.JVID" CHECK ("JVID" BETWEEN -2147483648 AND 2147483647),
  "Seq" INTEGER NOT NULL CONSTRAINT "range:JVDet.Seq" CHECK ("Seq" BETWEEN -2147483648 AND 2147483647),
  "GLAccountID" INTEGER CONSTRAINT "range:JVDet.GLAccountID" CHECK ("GLAccountID" BETWEEN -2147483648 AND 2147483647),
  "GLAmount" INTEGER CONSTRAINT "money:JVDet.GLAmount" CHECK (typeof("GLAmount") IN ('integer', 'null')),
  PRIMARY KEY ("JVID", "Seq"),
  FOREIGN KEY ("GLAccountID") REFERENCES "GLAccnt" ("GLAccountID")
);
CREATE INDEX "JVDet_GLAccountID" ON "JVDet" ("GLAccountID");
CREATE TABLE IF NOT EXISTS "JV" (
  "JVID" INTEGER PRIMARY KEY CONSTRAINT "range:JV.JVID" CHECK ("JVID" BETWEEN -2147483648 AND 2147483647),
  "GLYear" INTEGER CONSTRAINT "range:JV.GLYear" CHECK ("GLYear" BETWEEN -32768 AND 32767),
  "GLPeriod" INTEGER CONSTRAINT "range:JV.GLPeriod" CHECK ("GLPeriod" BETWEEN -32768 AND 32767),
  "JVNumber" INTEGER CONSTRAINT "range:JV.JVNumber" CHECK ("JVNumber" BETWEEN -2147483648 AND 2147483647),
  "Source" TEXT CONSTRAINT "len:JV.Source:2" CHECK (length("Source") <= 2),
  "TransType" TEXT CONSTRAINT "len:JV.TransType:3" CHECK (length("TransType") <= 3),
  "TransDate" TEXT CONSTRAINT "date:JV.TransDate" CHECK ("TransDate" IS NULL OR date("TransDate", '+0 days') IS "TransDate"),
  "TransDescription" TEXT CONSTRAINT "len:JV.TransDescription:60" CHECK (length("TransDescription") <= 60),
  "VendorID" INTEGER CONSTRAINT "range:JV.VendorID" CHECK ("VendorID" BETWEEN -2147483648 AND 2147483647),
  "APInvoiceID" INTEGER CONSTRAINT "range:JV.APInvoiceID" CHECK ("APInvoiceID" BETWEEN -2147483648 AND 2147483647),
  "CustomerID" INTEGER CONSTRAINT "range:JV.CustomerID" CHECK ("CustomerID" BETWEEN -2147483648 AND 2147483647),
  "ARInvoiceID" INTEGER CONSTRAINT "range:JV.ARInvoiceID" CHECK ("ARInvoiceID" BETWEEN -2147483648 AND 2147483647),
  "JVAmount" INTEGER CONSTRAINT "money:JV.JVAmount" CHECK (typeof("JVAmount") IN ('integer', 'null')),
  "Posted" INTEGER CONSTRAINT "bool:JV.Posted" CHECK ("Posted" IN (0, 1)),
  "AutoReverse" INTEGER CONSTRAINT "bool:JV.AutoReverse" CHECK ("AutoReverse" IN (0, 1)),
  "ChequeID" INTEGER CONSTRAINT "range:JV.ChequeID" CHECK ("ChequeID" BETWEEN -2147483648 AND 2147483647),
  "PaymentID" INTEGER CONSTRAINT "range:JV.PaymentID" CHECK ("PaymentID" BETWEEN -2147483648 AND 2147483647)
);
CREATE UNIQUE INDEX "JV_PeriodJVNumber" ON "JV" ("GLYear", "GLPeriod", "JVNumber");
CREATE TABLE IF NOT EXISTS "JVCtl" (
  "NextJVID" INTEGER CONSTRAINT "range:JVCtl.NextJVID" CHECK ("NextJVID" BETWEEN -2147483648 AND 2147483647),
  "NextJVNumber" INTEGER CONSTRAINT "range:JVCtl.NextJVNumber" CHECK ("NextJVNumber" BETWEEN -2147483648 AND 2147483647)
);
CREATE TABLE IF NOT EXISTS "APInvChq" (
  "ChequeID" INTEGER NOT NULL CONSTRAINT "range:APInvChq.ChequeID" CHECK ("ChequeID" BETWEEN -2147483648 AND 2147483647),
  "Seq" INTEGER NOT NULL CONSTRAINT "range:APInvChq.Seq" CHECK ("Seq" BETWEEN -2147483648 AND 2147483647),
  "APInvoiceID" INTEGER CONSTRAINT "range:APInvChq.APInvoiceID" CHECK ("APInvoiceID" BETWEEN -2147483648 AND 2147483647),
  "PaymentAmount" INTEGER CONSTRAINT "money:APInvChq.PaymentAmount" CHECK (typeof("PaymentAmount") IN ('integer', 'null')),
  PRIMARY KEY ("ChequeID", "Seq")
);
CREATE INDEX "APInvChq_APInvoiceID" ON "APInvChq" ("APInvoiceID");
CREATE TABLE IF NOT EXISTS "APInvDet" (
  "APInvoiceID" INTEGER NOT NULL CONSTRAINT "range:APInvDet.APInvoiceID" CHECK ("APInvoiceID" BETWEEN -2147483648 AND 2147483647),
  "Seq" INTEGER NOT NULL CONSTRAINT "range:APInvDet.Seq" CHECK ("Seq" BETWEEN -2147483648 AND 2147483647),
  "GLAccountID" INTEGER CONSTRAINT "range:APInvDet.GLAccountID" CHECK ("GLAccountID" BETWEEN -2147483648 AND 2147483647),
  "GLAmount" INTEGER CONSTRAINT "money:APInvDet.GLAmount" CHECK (typeof("GLAmount") IN ('integer', 'null')),
  PRIMARY KEY ("APInvoiceID", "Seq")
);
CREATE INDEX "APInvDet_GLAccountID" ON "APInvDet" ("GLAccountID");
CREATE TABLE IF NOT EXISTS "APInv" (
  "APInvoiceID" INTEGER PRIMARY KEY CONSTRAINT "range:APInv.APInvoiceID" CHECK ("APInvoiceID" BETWEEN -2147483648 AND 2147483647),
  "VendorID" INTEGER CONSTRAINT "range:APInv.VendorID" CHECK ("VendorID" BETWEEN -2147483648 AND 2147483647),
  "InvoiceNo" TEXT CONSTRAINT "len:APInv.InvoiceNo:10" CHECK (length("InvoiceNo") <= 10),
  "Description" TEXT CONSTRAINT "len:APInv.Description:50" CHECK (length("Description") <= 50),
  "InvoiceDate" TEXT CONSTRAINT "date:APInv.InvoiceDate" CHECK ("InvoiceDate" IS NULL OR date("InvoiceDate", '+0 days') IS "InvoiceDate"),
  "DueDate" TEXT CONSTRAINT "date:APInv.DueDate" CHECK ("DueDate" IS NULL OR date("DueDate", '+0 days') IS "DueDate"),
  "DiscountDate" TEXT CONSTRAINT "date:APInv.DiscountDate" CHECK ("DiscountDate" IS NULL OR date("DiscountDate", '+0 days') IS "DiscountDate"),
  "InvoiceAmount" INTEGER CONSTRAINT "money:APInv.InvoiceAmount" CHECK (typeof("InvoiceAmount") IN ('integer', 'null')),
  "PaidAmount" INTEGER CONSTRAINT "money:APInv.PaidAmount" CHECK (typeof("PaidAmount") IN ('integer', 'null')),
  "DiscountAmount" INTEGER CONSTRAINT "money:APInv.DiscountAmount" CHECK (typeof("DiscountAmount") IN ('integer', 'null')),
  "DiscPC" REAL,
  "DiscountTaken" INTEGER CONSTRAINT "bool:APInv.DiscountTaken" CHECK ("DiscountTaken" IN (0, 1)),
  "Owing" INTEGER CONSTRAINT "money:APInv.Owing" CHECK (typeof("Owing") IN ('integer', 'null')),
  "PurchaseOrderNo" TEXT CONSTRAINT "len:APInv.PurchaseOrderNo:10" CHECK (length("PurchaseOrderNo") <= 10),
  "GLYear" INTEGER CONSTRAINT "range:APInv.GLYear" CHECK ("GLYear" BETWEEN -32768 AND 32767),
  "GLPeriod" INTEGER CONSTRAINT "range:APInv.GLPeriod" CHECK ("GLPeriod" BETWEEN -32768 AND 32767),
  "Posted" INTEGER CONSTRAINT "bool:APInv.Posted" CHECK ("Posted" IN (0, 1))
);
CREATE UNIQUE INDEX "APInv_VendorIDInvoiceNo" ON "APInv" ("VendorID", "InvoiceNo");
CREATE TABLE IF NOT EXISTS "APInvCtl" (
  "NextInvoiceID" INTEGER CONSTRAINT "range:APInvCtl.NextInvoiceID" CHECK ("NextInvoiceID" BETWEEN -2147483648 AND 2147483647)
);
CREATE TABLE IF NOT EXISTS "APCheq" (
  "ChequeID" INTEGER PRIMARY KEY CONSTRAINT "range:APCheq.ChequeID" CHECK ("ChequeID" BETWEEN -2147483648 AND 2147483647),
  "ChequeNo" INTEGER CONSTRAINT "range:APCheq.ChequeNo" CHECK ("ChequeNo" BETWEEN -2147483648 AND 2147483647),
  "VendorID" INTEGER CONSTRAINT "range:APCheq.VendorID" CHECK ("VendorID" BETWEEN -2147483648 AND 2147483647),
  "BankID" INTEGER CONSTRAINT "range:APCheq.BankID" CHECK ("BankID" BETWEEN -2147483648 AND 2147483647),
  "GLYear" INTEGER CONSTRAINT "range:APCheq.GLYear" CHECK ("GLYear" BETWEEN -32768 AND 32767),
  "GLPeriod" INTEGER CONSTRAINT "range:APCheq.GLPeriod" CHECK ("GLPeriod" BETWEEN -32768 AND 32767),
  "ChequeDate" TEXT CONSTRAINT "date:APCheq.ChequeDate" CHECK ("ChequeDate" IS NULL OR date("ChequeDate", '+0 days') IS "ChequeDate"),
  "ChequeAmount" INTEGER CONSTRAINT "money:APCheq.ChequeAmount" CHECK (typeof("ChequeAmount") IN ('integer', 'null')),
  "Reconciled" INTEGER CONSTRAINT "bool:APCheq.Reconciled" CHECK ("Reconciled" IN (0, 1)),
  "Posted" INTEGER CONSTRAINT "bool:APCheq.Posted" CHECK ("Posted" IN (0, 1)),
  "Void" INTEGER CONSTRAINT "bool:APCheq.Void" CHECK ("Void" IN (0, 1))
);
CREATE TABLE IF NOT EXISTS "APChqCtl" (
  "NextChequeID" INTEGER CONSTRAINT "range:APChqCtl.NextChequeID" CHECK ("NextChequeID" BETWEEN -2147483648 AND 2147483647)
);
CREATE TABLE IF NOT EXISTS "ARInvPmt" (
  "PaymentID" INTEGER NOT NULL CONSTRAINT "range:ARInvPmt.PaymentID" CHECK ("PaymentID" BETWEEN -2147483648 AND 2147483647),
  "Seq" INTEGER NOT NULL CONSTRAINT "range:ARInvPmt.Seq" CHECK ("Seq" BETWEEN -2147483648 AND 2147483647),
  "ARInvoiceID" INTEGER CONSTRAINT "range:ARInvPmt.ARInvoiceID" CHECK ("ARInvoiceID" BETWEEN -2147483648 AND 2147483647),
  "PaymentAmount" INTEGER CONSTRAINT "money:ARInvPmt.PaymentAmount" CHECK (typeof("PaymentAmount") IN ('integer', 'null')),
  "DiscTakenAmount" INTEGER CONSTRAINT "money:ARInvPmt.DiscTakenAmount" CHECK (typeof("DiscTakenAmount") IN ('integer', 'null')),
  "WriteOffAmount" INTEGER CONSTRAINT "money:ARInvPmt.WriteOffAmount" CHECK (typeof("WriteOffAmount") IN ('integer', 'null')),
  "WriteOffGLAccountID" INTEGER CONSTRAINT "range:ARInvPmt.WriteOffGLAccountID" CHECK ("WriteOffGLAccountID" BETWEEN -2147483648 AND 2147483647),
  PRIMARY KEY ("PaymentID", "Seq")
);
CREATE INDEX "ARInvPmt_PaymentID" ON "ARInvPmt" ("PaymentID");
CREATE INDEX "ARInvPmt_WriteOffGLAccountID" ON "ARInvPmt" ("WriteOffGLAccountID");
CREATE INDEX "ARInvPmt_ARInvoiceID" ON "ARInvPmt" ("ARInvoiceID");
CREATE TABLE IF NOT EXISTS "ARInvDet" (
  "ARInvoiceID" INTEGER NOT NULL CONSTRAINT "range:ARInvDet.ARInvoiceID" CHECK ("ARInvoiceID" BETWEEN -2147483648 AND 2147483647),
  "Seq" INTEGER NOT NULL CONSTRAINT "range:ARInvDet.Seq" CHECK ("Seq" BETWEEN -2147483648 AND 2147483647),
  "Quantity" REAL,
  "ItemID" INTEGER CONSTRAINT "range:ARInvDet.ItemID" CHECK ("ItemID" BETWEEN -2147483648 AND 2147483647),
  "UnitPrice" INTEGER CONSTRAINT "money:ARInvDet.UnitPrice" CHECK (typeof("UnitPrice") IN ('integer', 'null')),
  "TaxCodes" TEXT CONSTRAINT "len:ARInvDet.TaxCodes:3" CHECK (length("TaxCodes") <= 3),
  "ItemOvDesc" TEXT CONSTRAINT "len:ARInvDet.ItemOvDesc:40" CHECK (length("ItemOvDesc") <= 40),
  "JobID" INTEGER CONSTRAINT "range:ARInvDet.JobID" CHECK ("JobID" BETWEEN -2147483648 AND 2147483647),
  "TaskID" INTEGER CONSTRAINT "range:ARInvDet.TaskID" CHECK ("TaskID" BETWEEN -2147483648 AND 2147483647),
  PRIMARY KEY ("ARInvoiceID", "Seq")
);
CREATE INDEX "ARInvDet_ItemID" ON "ARInvDet" ("ItemID");
CREATE TABLE IF NOT EXISTS "ARInv" (
  "ARInvoiceID" INTEGER PRIMARY KEY CONSTRAINT "range:ARInv.ARInvoiceID" CHECK ("ARInvoiceID" BETWEEN -2147483648 AND 2147483647),
  "CustomerID" INTEGER CONSTRAINT "range:ARInv.CustomerID" CHECK ("CustomerID" BETWEEN -2147483648 AND 2147483647),
  "InvoiceNo" TEXT CONSTRAINT "len:ARInv.InvoiceNo:10" CHECK (length("InvoiceNo") <= 10),
  "OriginalInvNo" TEXT CONSTRAINT "len:ARInv.OriginalInvNo:10" CHECK (length("OriginalInvNo") <= 10),
  "Description" TEXT CONSTRAINT "len:ARInv.Description:60" CHECK (length("Description") <= 60),
  "InvoiceDate" TEXT CONSTRAINT "date:ARInv.InvoiceDate" CHECK ("InvoiceDate" IS NULL OR date("InvoiceDate", '+0 days') IS "InvoiceDate"),
  "InvoiceAmount" INTEGER CONSTRAINT "money:ARInv.InvoiceAmount" CHECK (typeof("InvoiceAmount") IN ('integer', 'null')),
  "PaidAmount" INTEGER CONSTRAINT "money:ARInv.PaidAmount" CHECK (typeof("PaidAmount") IN ('integer', 'null')),
  "DiscTakenAmount" INTEGER CONSTRAINT "money:ARInv.DiscTakenAmount" CHECK (typeof("DiscTakenAmount") IN ('integer', 'null')),
  "WriteOffAmount" INTEGER CONSTRAINT "money:ARInv.WriteOffAmount" CHECK (typeof("WriteOffAmount") IN ('integer', 'null')),
  "Owing" INTEGER CONSTRAINT "money:ARInv.Owing" CHECK (typeof("Owing") IN ('integer', 'null')),
  "DiscPC" REAL,
  "DiscDays" INTEGER CONSTRAINT "range:ARInv.DiscDays" CHECK ("DiscDays" BETWEEN -32768 AND 32767),
  "NetDays" INTEGER CONSTRAINT "range:ARInv.NetDays" CHECK ("NetDays" BETWEEN -32768 AND 32767),
  "COD" INTEGER CONSTRAINT "bool:ARInv.COD" CHECK ("COD" IN (0, 1)),
  "PurchaseOrderNo" TEXT CONSTRAINT "len:ARInv.PurchaseOrderNo:10" CHECK (length("PurchaseOrderNo") <= 10),
  "GLPeriod" INTEGER CONSTRAINT "range:ARInv.GLPeriod" CHECK ("GLPeriod" BETWEEN -32768 AND 32767),
  "GLYear" INTEGER CONSTRAINT "range:ARInv.GLYear" CHECK ("GLYear" BETWEEN -32768 AND 32767),
  "Printed" INTEGER CONSTRAINT "bool:ARInv.Printed" CHECK ("Printed" IN (0, 1)),
  "Posted" INTEGER CONSTRAINT "bool:ARInv.Posted" CHECK ("Posted" IN (0, 1)),
  "Tax1ID" INTEGER CONSTRAINT "range:ARInv.Tax1ID" CHECK ("Tax1ID" BETWEEN -2147483648 AND 2147483647),
  "Tax2ID" INTEGER CONSTRAINT "range:ARInv.Tax2ID" CHECK ("Tax2ID" BETWEEN -2147483648 AND 2147483647),
  "Tax1Code" TEXT CONSTRAINT "len:ARInv.Tax1Code:1" CHECK (length("Tax1Code") <= 1),
  "Tax2Code" TEXT CONSTRAINT "len:ARInv.Tax2Code:1" CHECK (length("Tax2Code") <= 1),
  "Tax1Rate" REAL,
  "Tax2Rate" REAL,
  "TaxableAmount1" INTEGER CONSTRAINT "money:ARInv.TaxableAmount1" CHECK (typeof("TaxableAmount1") IN ('integer', 'null')),
  "TaxableAmount2" INTEGER CONSTRAINT "money:ARInv.TaxableAmount2" CHECK (typeof("TaxableAmount2") IN ('integer', 'null')),
  "TaxableAmount3" INTEGER CONSTRAINT "money:ARInv.TaxableAmount3" CHECK (typeof("TaxableAmount3") IN ('integer', 'null')),
  "TaxableAmtCode1" TEXT CONSTRAINT "len:ARInv.TaxableAmtCode1:1" CHECK (length("TaxableAmtCode1") <= 1),
  "TaxableAmtCode2" TEXT CONSTRAINT "len:ARInv.TaxableAmtCode2:1" CHECK (length("TaxableAmtCode2") <= 1),
  "TaxableAmtCode3" TEXT CONSTRAINT "len:ARInv.TaxableAmtCode3:1" CHECK (length("TaxableAmtCode3") <= 1),
  "TimeInvoice" INTEGER CONSTRAINT "bool:ARInv.TimeInvoice" CHECK ("TimeInvoice" IN (0, 1)),
  "ExchangeRate" REAL
);
CREATE TABLE IF NOT EXISTS "ARInvCtl" (
  "NextInvoiceID" INTEGER CONSTRAINT "range:ARInvCtl.NextInvoiceID" CHECK ("NextInvoiceID" BETWEEN -2147483648 AND 2147483647),
  "NextInvoiceNo" INTEGER CONSTRAINT "range:ARInvCtl.NextInvoiceNo" CHECK ("NextInvoiceNo" BETWEEN -2147483648 AND 2147483647)
);
CREATE TABLE IF NOT EXISTS "ARPmt" (
  "PaymentID" INTEGER PRIMARY KEY CONSTRAINT "range:ARPmt.PaymentID" CHECK ("PaymentID" BETWEEN -2147483648 AND 2147483647),
  "ChequeNo" TEXT CONSTRAINT "len:ARPmt.ChequeNo:8" CHECK (length("ChequeNo") <= 8),
  "CustomerID" INTEGER CONSTRAINT "range:ARPmt.CustomerID" CHECK ("CustomerID" BETWEEN -2147483648 AND 2147483647),
  "BankID" INTEGER CONSTRAINT "range:ARPmt.BankID" CHECK ("BankID" BETWEEN -2147483648 AND 2147483647),
  "GLYear" INTEGER CONSTRAINT "range:ARPmt.GLYear" CHECK ("GLYear" BETWEEN -32768 AND 32767),
  "GLPeriod" INTEGER CONSTRAINT "range:ARPmt.GLPeriod" CHECK ("GLPeriod" BETWEEN -32768 AND 32767),
  "PaymentDate" TEXT CONSTRAINT "date:ARPmt.PaymentDate" CHECK ("PaymentDate" IS NULL OR date("PaymentDate", '+0 days') IS "PaymentDate"),
  "ChequeAmount" INTEGER CONSTRAINT "money:ARPmt.ChequeAmount" CHECK (typeof("ChequeAmount") IN ('integer', 'null')),
  "Posted" INTEGER CONSTRAINT "bool:ARPmt.Posted" CHECK ("Posted" IN (0, 1)),
  "Reconciled" INTEGER CONSTRAINT "bool:ARPmt.Reconciled" CHECK ("Reconciled" IN (0, 1))
);
CREATE TABLE IF NOT EXISTS "ARPmtCtl" (
  "NextPaymentID" INTEGER CONSTRAINT "range:ARPmtCtl.NextPaymentID" CHECK ("NextPaymentID" BETWEEN -2147483648 AND 2147483647)
);
CREATE TABLE IF NOT EXISTS "VBalance" (
  "VendorID" INTEGER PRIMARY KEY CONSTRAINT "range:VBalance.VendorID" CHECK ("VendorID" BETWEEN -2147483648 AND 2147483647),
  "Balance" INTEGER CONSTRAINT "money:VBalance.Balance" CHECK (typeof("Balance") IN ('integer', 'null'))
);
CREATE TABLE IF NOT EXISTS "VContact" (
  "VendorID" INTEGER NOT NULL CONSTRAINT "range:VContact.VendorID" CHECK ("VendorID" BETWEEN -2147483648 AND 2147483647),
  "ContactID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "LastName" TEXT CONSTRAINT "len:VContact.LastName:30" CHECK (length("LastName") <= 30),
  "FirstName" TEXT CONSTRAINT "len:VContact.FirstName:30" CHECK (length("FirstName") <= 30),
  "JobTitle" TEXT CONSTRAINT "len:VContact.JobTitle:40" CHECK (length("JobTitle") <= 40),
  "BusinessPhone" TEXT CONSTRAINT "len:VContact.BusinessPhone:20" CHECK (length("BusinessPhone") <= 20),
  "BusinessPhoneExt" TEXT CONSTRAINT "len:VContact.BusinessPhoneExt:10" CHECK (length("BusinessPhoneExt") <= 10),
  "BusinessPhone2" TEXT CONSTRAINT "len:VContact.BusinessPhone2:20" CHECK (length("BusinessPhone2") <= 20),
  "BusinessPhone2Ext" TEXT CONSTRAINT "len:VContact.BusinessPhone2Ext:10" CHECK (length("BusinessPhone2Ext") <= 10),
  "HomePhone" TEXT CONSTRAINT "len:VContact.HomePhone:20" CHECK (length("HomePhone") <= 20),
  "Fax" TEXT CONSTRAINT "len:VContact.Fax:20" CHECK (length("Fax") <= 20),
  "Cellular" TEXT CONSTRAINT "len:VContact.Cellular:20" CHECK (length("Cellular") <= 20),
  "Pager" TEXT CONSTRAINT "len:VContact.Pager:20" CHECK (length("Pager") <= 20),
  "EMail" TEXT CONSTRAINT "len:VContact.EMail:30" CHECK (length("EMail") <= 30),
  "Notes" TEXT
);
CREATE UNIQUE INDEX "VContact_VendorIDContactID" ON "VContact" ("VendorID", "ContactID");
CREATE INDEX "VContact_VendorIDFullName" ON "VContact" ("VendorID", "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS "Vendor" (
  "VendorID" INTEGER PRIMARY KEY CONSTRAINT "range:Vendor.VendorID" CHECK ("VendorID" BETWEEN -2147483648 AND 2147483647),
  "VendorNo" TEXT CONSTRAINT "len:Vendor.VendorNo:10" CHECK (length("VendorNo") <= 10),
  "VendorName" TEXT CONSTRAINT "len:Vendor.VendorName:40" CHECK (length("VendorName") <= 40),
  "AddressLine1" TEXT CONSTRAINT "len:Vendor.AddressLine1:35" CHECK (length("AddressLine1") <= 35),
  "AddressLine2" TEXT CONSTRAINT "len:Vendor.AddressLine2:35" CHECK (length("AddressLine2") <= 35),
  "City" TEXT CONSTRAINT "len:Vendor.City:35" CHECK (length("City") <= 35),
  "StateProv" TEXT CONSTRAINT "len:Vendor.StateProv:20" CHECK (length("StateProv") <= 20),
  "ZipCode" TEXT CONSTRAINT "len:Vendor.ZipCode:10" CHECK (length("ZipCode") <= 10),
  "Country" TEXT CONSTRAINT "len:Vendor.Country:20" CHECK (length("Country") <= 20),
  "Contact" TEXT CONSTRAINT "len:Vendor.Contact:40" CHECK (length("Contact") <= 40),
  "Phone" TEXT CONSTRAINT "len:Vendor.Phone:20" CHECK (length("Phone") <= 20),
  "Fax" TEXT CONSTRAINT "len:Vendor.Fax:20" CHECK (length("Fax") <= 20),
  "EMail" TEXT CONSTRAINT "len:Vendor.EMail:30" CHECK (length("EMail") <= 30),
  "WebPage" TEXT CONSTRAINT "len:Vendor.WebPage:30" CHECK (length("WebPage") <= 30),
  "Notes" TEXT,
  "TaxNo" TEXT CONSTRAINT "len:Vendor.TaxNo:12" CHECK (length("TaxNo") <= 12),
  "DefaultInvDescription" TEXT CONSTRAINT "len:Vendor.DefaultInvDescription:40" CHECK (length("DefaultInvDescription") <= 40),
  "DiscPC" REAL,
  "DiscDays" INTEGER CONSTRAINT "range:Vendor.DiscDays" CHECK ("DiscDays" BETWEEN -32768 AND 32767),
  "NetDays" INTEGER CONSTRAINT "range:Vendor.NetDays" CHECK ("NetDays" BETWEEN -32768 AND 32767),
  "DelayDays" INTEGER CONSTRAINT "range:Vendor.DelayDays" CHECK ("DelayDays" BETWEEN -32768 AND 32767),
  "CurrencyID" INTEGER CONSTRAINT "range:Vendor.CurrencyID" CHECK ("CurrencyID" BETWEEN -2147483648 AND 2147483647),
  "Suspended" INTEGER CONSTRAINT "bool:Vendor.Suspended" CHECK ("Suspended" IN (0, 1))
);
CREATE UNIQUE INDEX "Vendor_VendorNo" ON "Vendor" ("VendorNo");
CREATE INDEX "Vendor_VendorName1" ON "Vendor" ("VendorName" COLLATE NOCASE);
CREATE INDEX "Vendor_VendorNo1" ON "Vendor" ("VendorNo" COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS "VendCtl" (
  "NextVendorNo" INTEGER CONSTRAINT "range:VendCtl.NextVendorNo" CHECK ("NextVendorNo" BETWEEN -2147483648 AND 2147483647),
  "NextVendorID" INTEGER CONSTRAINT "range:VendCtl.NextVendorID" CHECK ("NextVendorID" BETWEEN -2147483648 AND 2147483647)
);
CREATE TABLE IF NOT EXISTS "CBalance" (
  "CustomerID" INTEGER PRIMARY KEY CONSTRAINT "range:CBalance.CustomerID" CHECK ("CustomerID" BETWEEN -2147483648 AND 2147483647),
  "Balance" INTEGER CONSTRAINT "money:CBalance.Balance" CHECK (typeof("Balance") IN ('integer', 'null'))
);
CREATE TABLE IF NOT EXISTS "CContact" (
  "CustomerID" INTEGER NOT NULL CONSTRAINT "range:CContact.CustomerID" CHECK ("CustomerID" BETWEEN -2147483648 AND 2147483647),
  "ContactID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "LastName" TEXT CONSTRAINT "len:CContact.LastName:30" CHECK (length("LastName") <= 30),
  "FirstName" TEXT CONSTRAINT "len:CContact.FirstName:30" CHECK (length("FirstName") <= 30),
  "JobTitle" TEXT CONSTRAINT "len:CContact.JobTitle:40" CHECK (length("JobTitle") <= 40),
  "BusinessPhone" TEXT CONSTRAINT "len:CContact.BusinessPhone:20" CHECK (length("BusinessPhone") <= 20),
  "BusinessPhoneExt" TEXT CONSTRAINT "len:CContact.BusinessPhoneExt:10" CHECK (length("BusinessPhoneExt") <= 10),
  "BusinessPhone2" TEXT CONSTRAINT "len:CContact.BusinessPhone2:20" CHECK (length("BusinessPhone2") <= 20),
  "BusinessPhone2Ext" TEXT CONSTRAINT "len:CContact.BusinessPhone2Ext:10" CHECK (length("BusinessPhone2Ext") <= 10),
  "HomePhone" TEXT CONSTRAINT "len:CContact.HomePhone:20" CHECK (length("HomePhone") <= 20),
  "Fax" TEXT CONSTRAINT "len:CContact.Fax:20" CHECK (length("Fax") <= 20),
  "Cellular" TEXT CONSTRAINT "len:CContact.Cellular:20" CHECK (length("Cellular") <= 20),
  "Pager" TEXT CONSTRAINT "len:CContact.Pager:20" CHECK (length("Pager") <= 20),
  "EMail" TEXT CONSTRAINT "len:CContact.EMail:30" CHECK (length("EMail") <= 30),
  "Notes" TEXT
);
CREATE UNIQUE INDEX "CContact_CustomerIDContactID" ON "CContact" ("CustomerID", "ContactID");
CREATE INDEX "CContact_CustomerIDFullName" ON "CContact" ("CustomerID", "LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS "Customer" (
  "CustomerID" INTEGER PRIMARY KEY CONSTRAINT "range:Customer.CustomerID" CHECK ("CustomerID" BETWEEN -2147483648 AND 2147483647),
  "CustomerNo" TEXT CONSTRAINT "len:Customer.CustomerNo:10" CHECK (length("CustomerNo") <= 10),
  "CustomerName" TEXT CONSTRAINT "len:Customer.CustomerName:40" CHECK (length("CustomerName") <= 40),
  "AddressLine1" TEXT CONSTRAINT "len:Customer.AddressLine1:35" CHECK (length("AddressLine1") <= 35),
  "AddressLine2" TEXT CONSTRAINT "len:Customer.AddressLine2:35" CHECK (length("AddressLine2") <= 35),
  "City" TEXT CONSTRAINT "len:Customer.City:35" CHECK (length("City") <= 35),
  "StateProv" TEXT CONSTRAINT "len:Customer.StateProv:20" CHECK (length("StateProv") <= 20),
  "ZipCode" TEXT CONSTRAINT "len:Customer.ZipCode:10" CHECK (length("ZipCode") <= 10),
  "Country" TEXT CONSTRAINT "len:Customer.Country:20" CHECK (length("Country") <= 20),
  "Contact" TEXT CONSTRAINT "len:Customer.Contact:40" CHECK (length("Contact") <= 40),
  "Phone" TEXT CONSTRAINT "len:Customer.Phone:20" CHECK (length("Phone") <= 20),
  "Fax" TEXT CONSTRAINT "len:Customer.Fax:20" CHECK (length("Fax") <= 20),
  "EMail" TEXT CONSTRAINT "len:Customer.EMail:30" CHECK (length("EMail") <= 30),
  "WebPage" TEXT CONSTRAINT "len:Customer.WebPage:30" CHECK (length("WebPage") <= 30),
  "Tax1ID" INTEGER CONSTRAINT "range:Customer.Tax1ID" CHECK ("Tax1ID" BETWEEN -2147483648 AND 2147483647),
  "Tax2ID" INTEGER CONSTRAINT "range:Customer.Tax2ID" CHECK ("Tax2ID" BETWEEN -2147483648 AND 2147483647),
  "Tax1ExemptionNo" TEXT CONSTRAINT "len:Customer.Tax1ExemptionNo:13" CHECK (length("Tax1ExemptionNo") <= 13),
  "Tax2ExemptionNo" TEXT CONSTRAINT "len:Customer.Tax2ExemptionNo:13" CHECK (length("Tax2ExemptionNo") <= 13),
  "CurrencyID" INTEGER CONSTRAINT "range:Customer.CurrencyID" CHECK ("CurrencyID" BETWEEN -2147483648 AND 2147483647),
  "CreditLimit" INTEGER CONSTRAINT "money:Customer.CreditLimit" CHECK (typeof("CreditLimit") IN ('integer', 'null')),
  "DiscPC" REAL,
  "DiscDays" INTEGER CONSTRAINT "range:Customer.DiscDays" CHECK ("DiscDays" BETWEEN -32768 AND 32767),
  "NetDays" INTEGER CONSTRAINT "range:Customer.NetDays" CHECK ("NetDays" BETWEEN -32768 AND 32767),
  "COD" INTEGER CONSTRAINT "bool:Customer.COD" CHECK ("COD" IN (0, 1)),
  "Suspended" INTEGER CONSTRAINT "bool:Customer.Suspended" CHECK ("Suspended" IN (0, 1)),
  "PrintStatement" INTEGER CONSTRAINT "bool:Customer.PrintStatement" CHECK ("PrintStatement" IN (0, 1)),
  "AllowBackorders" INTEGER CONSTRAINT "bool:Customer.AllowBackorders" CHECK ("AllowBackorders" IN (0, 1)),
  "SalesmanID" INTEGER CONSTRAINT "range:Customer.SalesmanID" CHECK ("SalesmanID" BETWEEN -2147483648 AND 2147483647),
  "CustomerTypeID" INTEGER CONSTRAINT "range:Customer.CustomerTypeID" CHECK ("CustomerTypeID" BETWEEN -2147483648 AND 2147483647),
  "CustomerMessage" TEXT,
  "Notes" TEXT,
  "ShipToName" TEXT CONSTRAINT "len:Customer.ShipToName:40" CHECK (length("ShipToName") <= 40),
  "ShipToAddressLine1" TEXT CONSTRAINT "len:Customer.ShipToAddressLine1:35" CHECK (length("ShipToAddressLine1") <= 35),
  "ShipToAddressLine2" TEXT CONSTRAINT "len:Customer.ShipToAddressLine2:35" CHECK (length("ShipToAddressLine2") <= 35),
  "ShipToCity" TEXT CONSTRAINT "len:Customer.ShipToCity:35" CHECK (length("ShipToCity") <= 35),
  "ShipToStateProv" TEXT CONSTRAINT "len:Customer.ShipToStateProv:20" CHECK (length("ShipToStateProv") <= 20),
  "ShipToZipCode" TEXT CONSTRAINT "len:Customer.ShipToZipCode:10" CHECK (length("ShipToZipCode") <= 10),
  "ShipToCountry" TEXT CONSTRAINT "len:Customer.ShipToCountry:20" CHECK (length("ShipToCountry") <= 20)
);
CREATE UNIQUE INDEX "Customer_CustomerNo" ON "Customer" ("CustomerNo");
CREATE INDEX "Customer_CustomerName1" ON "Customer" ("CustomerName" COLLATE NOCASE);
CREATE INDEX "Customer_CustomerNo1" ON "Customer" ("CustomerNo" COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS "CustCtl" (
  "NextCustomerNo" INTEGER CONSTRAINT "range:CustCtl.NextCustomerNo" CHECK ("NextCustomerNo" BETWEEN -2147483648 AND 2147483647),
  "NextCustomerID" INTEGER CONSTRAINT "range:CustCtl.NextCustomerID" CHECK ("NextCustomerID" BETWEEN -2147483648 AND 2147483647)
);
CREATE TABLE IF NOT EXISTS "Salesman" (
  "SalesmanID" INTEGER PRIMARY KEY CONSTRAINT "range:Salesman.SalesmanID" CHECK ("SalesmanID" BETWEEN -2147483648 AND 2147483647),
  "LastName" TEXT CONSTRAINT "len:Salesman.LastName:30" CHECK (length("LastName") <= 30),
  "FirstName" TEXT CONSTRAINT "len:Salesman.FirstName:30" CHECK (length("FirstName") <= 30),
  "JobTitle" TEXT CONSTRAINT "len:Salesman.JobTitle:40" CHECK (length("JobTitle") <= 40),
  "BusinessPhone" TEXT CONSTRAINT "len:Salesman.BusinessPhone:20" CHECK (length("BusinessPhone") <= 20),
  "BusinessPhoneExt" TEXT CONSTRAINT "len:Salesman.BusinessPhoneExt:10" CHECK (length("BusinessPhoneExt") <= 10),
  "BusinessPhone2" TEXT CONSTRAINT "len:Salesman.BusinessPhone2:20" CHECK (length("BusinessPhone2") <= 20),
  "BusinessPhone2Ext" TEXT CONSTRAINT "len:Salesman.BusinessPhone2Ext:10" CHECK (length("BusinessPhone2Ext") <= 10),
  "HomePhone" TEXT CONSTRAINT "len:Salesman.HomePhone:20" CHECK (length("HomePhone") <= 20),
  "Fax" TEXT CONSTRAINT "len:Salesman.Fax:20" CHECK (length("Fax") <= 20),
  "Cellular" TEXT CONSTRAINT "len:Salesman.Cellular:20" CHECK (length("Cellular") <= 20),
  "Pager" TEXT CONSTRAINT "len:Salesman.Pager:20" CHECK (length("Pager") <= 20),
  "EMail" TEXT CONSTRAINT "len:Salesman.EMail:30" CHECK (length("EMail") <= 30),
  "Notes" TEXT
);
CREATE INDEX "Salesman_FullName" ON "Salesman" ("LastName" COLLATE NOCASE, "FirstName" COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS "CusType" (
  "CustomerTypeID" INTEGER PRIMARY KEY CONSTRAINT "range:CusType.CustomerTypeID" CHECK ("CustomerTypeID" BETWEEN -2147483648 AND 2147483647),
  "TypeName" TEXT CONSTRAINT "len:CusType.TypeName:40" CHECK (length("TypeName") <= 40)
);
CREATE UNIQUE INDEX "CusType_TypeName" ON "CusType" ("TypeName");
CREATE INDEX "CusType_TypeName1" ON "CusType" ("TypeName" COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS "Bank" (
  "BankID" INTEGER PRIMARY KEY CONSTRAINT "range:Bank.BankID" CHECK ("BankID" BETWEEN -2147483648 AND 2147483647),
  "BankName" TEXT CONSTRAINT "len:Bank.BankName:40" CHECK (length("BankName") <= 40),
  "CurrencyID" INTEGER CONSTRAINT "range:Bank.CurrencyID" CHECK ("CurrencyID" BETWEEN -2147483648 AND 2147483647),
  "BankGLAccountID" INTEGER CONSTRAINT "range:Bank.BankGLAccountID" CHECK ("BankGLAccountID" BETWEEN -2147483648 AND 2147483647)
);
CREATE UNIQUE INDEX "Bank_BankName" ON "Bank" ("BankName");
CREATE INDEX "Bank_BankName1" ON "Bank" ("BankName" COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS "Company" (
  "CompanyNo" INTEGER PRIMARY KEY CONSTRAINT "range:Company.CompanyNo" CHECK ("CompanyNo" BETWEEN -32768 AND 32767),
  "CompanyName" TEXT CONSTRAINT "len:Company.CompanyName:40" CHECK (length("CompanyName") <= 40),
  "AddressLine1" TEXT CONSTRAINT "len:Company.AddressLine1:35" CHECK (length("AddressLine1") <= 35),
  "AddressLine2" TEXT CONSTRAINT "len:Company.AddressLine2:35" CHECK (length("AddressLine2") <= 35),
  "AddressLine3" TEXT CONSTRAINT "len:Company.AddressLine3:35" CHECK (length("AddressLine3") <= 35),
  "FiscalYear" INTEGER CONSTRAINT "range:Company.FiscalYear" CHECK ("FiscalYear" BETWEEN -32768 AND 32767),
  "DefaultPeriodYYYY" INTEGER CONSTRAINT "range:Company.DefaultPeriodYYYY" CHECK ("DefaultPeriodYYYY" BETWEEN -32768 AND 32767),
  "DefaultPeriodPP" INTEGER CONSTRAINT "range:Company.DefaultPeriodPP" CHECK ("DefaultPeriodPP" BETWEEN -32768 AND 32767),
  "WPeriodFromYYYY" INTEGER CONSTRAINT "range:Company.WPeriodFromYYYY" CHECK ("WPeriodFromYYYY" BETWEEN -32768 AND 32767),
  "WPeriodFromPP" INTEGER CONSTRAINT "range:Company.WPeriodFromPP" CHECK ("WPeriodFromPP" BETWEEN -32768 AND 32767),
  "WPeriodToYYYY" INTEGER CONSTRAINT "range:Company.WPeriodToYYYY" CHECK ("WPeriodToYYYY" BETWEEN -32768 AND 32767),
  "WPeriodToPP" INTEGER CONSTRAINT "range:Company.WPeriodToPP" CHECK ("WPeriodToPP" BETWEEN -32768 AND 32767),
  "EPeriodFromYYYY" INTEGER CONSTRAINT "range:Company.EPeriodFromYYYY" CHECK ("EPeriodFromYYYY" BETWEEN -32768 AND 32767),
  "EPeriodFromPP" INTEGER CONSTRAINT "range:Company.EPeriodFromPP" CHECK ("EPeriodFromPP" BETWEEN -32768 AND 32767),
  "EPeriodToYYYY" INTEGER CONSTRAINT "range:Company.EPeriodToYYYY" CHECK ("EPeriodToYYYY" BETWEEN -32768 AND 32767),
  "EPeriodToPP" INTEGER CONSTRAINT "range:Company.EPeriodToPP" CHECK ("EPeriodToPP" BETWEEN -32768 AND 32767),
  "DefaultCurrencyID" INTEGER CONSTRAINT "range:Company.DefaultCurrencyID" CHECK ("DefaultCurrencyID" BETWEEN -2147483648 AND 2147483647),
  "Notes" TEXT,
  "APInvPONumbers" INTEGER CONSTRAINT "bool:Company.APInvPONumbers" CHECK ("APInvPONumbers" IN (0, 1)),
  "APInvDescriptions" INTEGER CONSTRAINT "bool:Company.APInvDescriptions" CHECK ("APInvDescriptions" IN (0, 1)),
  "DfltSalesGLAccountID" INTEGER CONSTRAINT "range:Company.DfltSalesGLAccountID" CHECK ("DfltSalesGLAccountID" BETWEEN -2147483648 AND 2147483647),
  "DfltCOGSGLAccountID" INTEGER CONSTRAINT "range:Company.DfltCOGSGLAccountID" CHECK ("DfltCOGSGLAccountID" BETWEEN -2147483648 AND 2147483647),
  "DfltInventoryGLAccountID" INTEGER CONSTRAINT "range:Company.DfltInventoryGLAccountID" CHECK ("DfltInventoryGLAccountID" BETWEEN -2147483648 AND 2147483647)
);
CREATE TABLE IF NOT EXISTS "Currency" (
  "CurrencyID" INTEGER PRIMARY KEY CONSTRAINT "range:Currency.CurrencyID" CHECK ("CurrencyID" BETWEEN -2147483648 AND 2147483647),
  "CurrencyName" TEXT CONSTRAINT "len:Currency.CurrencyName:20" CHECK (length("CurrencyName") <= 20),
  "ExchangeRate" REAL,
  "GainLossExchangeGLAccntID" INTEGER CONSTRAINT "range:Currency.GainLossExchangeGLAccntID" CHECK ("GainLossExchangeGLAccntID" BETWEEN -2147483648 AND 2147483647),
  "APGLAccountID" INTEGER CONSTRAINT "range:Currency.APGLAccountID" CHECK ("APGLAccountID" BETWEEN -2147483648 AND 2147483647),
  "APDiscGLAccountID" INTEGER CONSTRAINT "range:Currency.APDiscGLAccountID" CHECK ("APDiscGLAccountID" BETWEEN -2147483648 AND 2147483647),
  "ARGLAccountID" INTEGER CONSTRAINT "range:Currency.ARGLAccountID" CHECK ("ARGLAccountID" BETWEEN -2147483648 AND 2147483647),
  "ARDiscGLAccountID" INTEGER CONSTRAINT "range:Currency.ARDiscGLAccountID" CHECK ("ARDiscGLAccountID" BETWEEN -2147483648 AND 2147483647),
  "DfltWriteOffGLAccountID" INTEGER CONSTRAINT "range:Currency.DfltWriteOffGLAccountID" CHECK ("DfltWriteOffGLAccountID" BETWEEN -2147483648 AND 2147483647)
);
CREATE UNIQUE INDEX "Currency_CurrencyName" ON "Currency" ("CurrencyName");
CREATE INDEX "Currency_CurrencyName1" ON "Currency" ("CurrencyName" COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS "Item" (
  "ItemID" INTEGER PRIMARY KEY CONSTRAINT "range:Item.ItemID" CHECK ("ItemID" BETWEEN -2147483648 AND 2147483647),
  "ItemNo" TEXT CONSTRAINT "len:Item.ItemNo:20" CHECK (length("ItemNo") <= 20),
  "ItemDescription" TEXT CONSTRAINT "len:Item.ItemDescription:40" CHECK (length("ItemDescription") <= 40),
  "TaxCodes" TEXT CONSTRAINT "len:Item.TaxCodes:3" CHECK (length("TaxCodes") <= 3),
  "UnitPrice" INTEGER CONSTRAINT "money:Item.UnitPrice" CHECK (typeof("UnitPrice") IN ('integer', 'null')),
  "Suspended" INTEGER CONSTRAINT "bool:Item.Suspended" CHECK ("Suspended" IN (0, 1)),
  "Notes" TEXT,
  "ItemTypeID" INTEGER CONSTRAINT "range:Item.ItemTypeID" CHECK ("ItemTypeID" BETWEEN -2147483648 AND 2147483647),
  "SalesGLAccountID" INTEGER CONSTRAINT "range:Item.SalesGLAccountID" CHECK ("SalesGLAccountID" BETWEEN -2147483648 AND 2147483647),
  "COGSGLAccountID" INTEGER CONSTRAINT "range:Item.COGSGLAccountID" CHECK ("COGSGLAccountID" BETWEEN -2147483648 AND 2147483647),
  "InventoryGLAccountID" INTEGER CONSTRAINT "range:Item.InventoryGLAccountID" CHECK ("InventoryGLAccountID" BETWEEN -2147483648 AND 2147483647),
  "WgtAvgCost" INTEGER CONSTRAINT "money:Item.WgtAvgCost" CHECK (typeof("WgtAvgCost") IN ('integer', 'null')),
  "StandardCost" INTEGER CONSTRAINT "money:Item.StandardCost" CHECK (typeof("StandardCost") IN ('integer', 'null'))
);
CREATE UNIQUE INDEX "Item_ItemNo" ON "Item" ("ItemNo");
CREATE INDEX "Item_ItemDescription1" ON "Item" ("ItemDescription" COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS "ItemCtl" (
  "NextItemNo" INTEGER CONSTRAINT "range:ItemCtl.NextItemNo" CHECK ("NextItemNo" BETWEEN -2147483648 AND 2147483647),
  "NextItemID" INTEGER CONSTRAINT "range:ItemCtl.NextItemID" CHECK ("NextItemID" BETWEEN -2147483648 AND 2147483647)
);
CREATE TABLE IF NOT EXISTS "ItemType" (
  "ItemTypeID" INTEGER PRIMARY KEY CONSTRAINT "range:ItemType.ItemTypeID" CHECK ("ItemTypeID" BETWEEN -2147483648 AND 2147483647),
  "TypeName" TEXT CONSTRAINT "len:ItemType.TypeName:40" CHECK (length("TypeName") <= 40),
  "Inventory" INTEGER CONSTRAINT "bool:ItemType.Inventory" CHECK ("Inventory" IN (0, 1)),
  "CostingMethod" INTEGER CONSTRAINT "range:ItemType.CostingMethod" CHECK ("CostingMethod" BETWEEN -32768 AND 32767)
);
CREATE UNIQUE INDEX "ItemType_TypeName" ON "ItemType" ("TypeName");
CREATE INDEX "ItemType_TypeName1" ON "ItemType" ("TypeName" COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS "Tax" (
  "TaxID" INTEGER PRIMARY KEY CONSTRAINT "range:Tax.TaxID" CHECK ("TaxID" BETWEEN -2147483648 AND 2147483647),
  "TaxName" TEXT CONSTRAINT "len:Tax.TaxName:20" CHECK (length("TaxName") <= 20),
  "Rate" REAL,
  "TaxCode" TEXT CONSTRAINT "len:Tax.TaxCode:1" CHECK (length("TaxCode") <= 1),
  "TaxDescription" TEXT CONSTRAINT "len:Tax.TaxDescription:20" CHECK (length("TaxDescription") <= 20),
  "TaxGLAccountID" INTEGER CONSTRAINT "range:Tax.TaxGLAccountID" CHECK ("TaxGLAccountID" BETWEEN -2147483648 AND 2147483647)
);
CREATE UNIQUE INDEX "Tax_TaxName" ON "Tax" ("TaxName");
CREATE INDEX "Tax_TaxName1" ON "Tax" ("TaxName" COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS "GLActual" (
  "GLAccountID" INTEGER NOT NULL CONSTRAINT "range:GLActual.GLAccountID" CHECK ("GLAccountID" BETWEEN -2147483648 AND 2147483647),
  "GLYear" INTEGER NOT NULL CONSTRAINT "range:GLActual.GLYear" CHECK ("GLYear" BETWEEN -32768 AND 32767),
  "ActualBudget" TEXT CONSTRAINT "len:GLActual.ActualBudget:1" CHECK (length("ActualBudget") <= 1),
  "Amount1" INTEGER CONSTRAINT "money:GLActual.Amount1" CHECK (typeof("Amount1") IN ('integer', 'null')),
  "Amount2" INTEGER CONSTRAINT "money:GLActual.Amount2" CHECK (typeof("Amount2") IN ('integer', 'null')),
  "Amount3" INTEGER CONSTRAINT "money:GLActual.Amount3" CHECK (typeof("Amount3") IN ('integer', 'null')),
  "Amount4" INTEGER CONSTRAINT "money:GLActual.Amount4" CHECK (typeof("Amount4") IN ('integer', 'null')),
  "Amount5" INTEGER CONSTRAINT "money:GLActual.Amount5" CHECK (typeof("Amount5") IN ('integer', 'null')),
  "Amount6" INTEGER CONSTRAINT "money:GLActual.Amount6" CHECK (typeof("Amount6") IN ('integer', 'null')),
  "Amount7" INTEGER CONSTRAINT "money:GLActual.Amount7" CHECK (typeof("Amount7") IN ('integer', 'null')),
  "Amount8" INTEGER CONSTRAINT "money:GLActual.Amount8" CHECK (typeof("Amount8") IN ('integer', 'null')),
  "Amount9" INTEGER CONSTRAINT "money:GLActual.Amount9" CHECK (typeof("Amount9") IN ('integer', 'null')),
  "Amount10" INTEGER CONSTRAINT "money:GLActual.Amount10" CHECK (typeof("Amount10") IN ('integer', 'null')),
  "Amount11" INTEGER CONSTRAINT "money:GLActual.Amount11" CHECK (typeof("Amount11") IN ('integer', 'null')),
  "Amount12" INTEGER CONSTRAINT "money:GLActual.Amount12" CHECK (typeof("Amount12") IN ('integer', 'null')),
  "OpeningBal" INTEGER CONSTRAINT "money:GLActual.OpeningBal" CHECK (typeof("OpeningBal") IN ('integer', 'null')),
  PRIMARY KEY ("GLAccountID", "GLYear")
);
CREATE INDEX "GLActual_GLAccountID" ON "GLActual" ("GLAccountID");
CREATE TABLE IF NOT EXISTS "GLBudget" (
  "GLAccountID" INTEGER NOT NULL CONSTRAINT "range:GLBudget.GLAccountID" CHECK ("GLAccountID" BETWEEN -2147483648 AND 2147483647),
  "GLYear" INTEGER NOT NULL CONSTRAINT "range:GLBudget.GLYear" CHECK ("GLYear" BETWEEN -32768 AND 32767),
  "ActualBudget" TEXT CONSTRAINT "len:GLBudget.ActualBudget:1" CHECK (length("ActualBudget") <= 1),
  "OpeningBal" INTEGER CONSTRAINT "money:GLBudget.OpeningBal" CHECK (typeof("OpeningBal") IN ('integer', 'null')),
  "Amount1" INTEGER CONSTRAINT "money:GLBudget.Amount1" CHECK (typeof("Amount1") IN ('integer', 'null')),
  "Amount2" INTEGER CONSTRAINT "money:GLBudget.Amount2" CHECK (typeof("Amount2") IN ('integer', 'null')),
  "Amount3" INTEGER CONSTRAINT "money:GLBudget.Amount3" CHECK (typeof("Amount3") IN ('integer', 'null')),
  "Amount4" INTEGER CONSTRAINT "money:GLBudget.Amount4" CHECK (typeof("Amount4") IN ('integer', 'null')),
  "Amount5" INTEGER CONSTRAINT "money:GLBudget.Amount5" CHECK (typeof("Amount5") IN ('integer', 'null')),
  "Amount6" INTEGER CONSTRAINT "money:GLBudget.Amount6" CHECK (typeof("Amount6") IN ('integer', 'null')),
  "Amount7" INTEGER CONSTRAINT "money:GLBudget.Amount7" CHECK (typeof("Amount7") IN ('integer', 'null')),
  "Amount8" INTEGER CONSTRAINT "money:GLBudget.Amount8" CHECK (typeof("Amount8") IN ('integer', 'null')),
  "Amount9" INTEGER CONSTRAINT "money:GLBudget.Amount9" CHECK (typeof("Amount9") IN ('integer', 'null')),
  "Amount10" INTEGER CONSTRAINT "money:GLBudget.Amount10" CHECK (typeof("Amount10") IN ('integer', 'null')),
  "Amount11" INTEGER CONSTRAINT "money:GLBudget.Amount11" CHECK (typeof("Amount11") IN ('integer', 'null')),
  "Amount12" INTEGER CONSTRAINT "money:GLBudget.Amount12" CHECK (typeof("Amount12") IN ('integer', 'null')),
  PRIMARY KEY ("GLAccountID", "GLYear")
);
CREATE INDEX "GLBudget_GLAccountID" ON "GLBudget" ("GLAccountID");
CREATE TABLE IF NOT EXISTS "GLHist" (
  "GLHistID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "GLAccountID" INTEGER CONSTRAINT "range:GLHist.GLAccountID" CHECK ("GLAccountID" BETWEEN -2147483648 AND 2147483647),
  "GLYear" INTEGER CONSTRAINT "range:GLHist.GLYear" CHECK ("GLYear" BETWEEN -32768 AND 32767),
  "GLPeriod" INTEGER CONSTRAINT "range:GLHist.GLPeriod" CHECK ("GLPeriod" BETWEEN -32768 AND 32767),
  "Source" TEXT CONSTRAINT "len:GLHist.Source:2" CHECK (length("Source") <= 2),
  "TransType" TEXT CONSTRAINT "len:GLHist.TransType:3" CHECK (length("TransType") <= 3),
  "JVNumber" INTEGER CONSTRAINT "range:GLHist.JVNumber" CHECK ("JVNumber" BETWEEN -2147483648 AND 2147483647),
  "TransDate" TEXT CONSTRAINT "date:GLHist.TransDate" CHECK ("TransDate" IS NULL OR date("TransDate", '+0 days') IS "TransDate"),
  "Amount" INTEGER CONSTRAINT "money:GLHist.Amount" CHECK (typeof("Amount") IN ('integer', 'null')),
  "TransDescription" TEXT CONSTRAINT "len:GLHist.TransDescription:60" CHECK (length("TransDescription") <= 60),
  "VendorID" INTEGER CONSTRAINT "range:GLHist.VendorID" CHECK ("VendorID" BETWEEN -2147483648 AND 2147483647),
  "APInvoiceID" INTEGER CONSTRAINT "range:GLHist.APInvoiceID" CHECK ("APInvoiceID" BETWEEN -2147483648 AND 2147483647),
  "ChequeID" INTEGER CONSTRAINT "range:GLHist.ChequeID" CHECK ("ChequeID" BETWEEN -2147483648 AND 2147483647),
  "CustomerID" INTEGER CONSTRAINT "range:GLHist.CustomerID" CHECK ("CustomerID" BETWEEN -2147483648 AND 2147483647),
  "ARInvoiceID" INTEGER CONSTRAINT "range:GLHist.ARInvoiceID" CHECK ("ARInvoiceID" BETWEEN -2147483648 AND 2147483647),
  "PaymentID" INTEGER CONSTRAINT "range:GLHist.PaymentID" CHECK ("PaymentID" BETWEEN -2147483648 AND 2147483647)
);
CREATE INDEX "GLHist_GLAccountIDGLYearGLPeriodSourceTransTypeJVNumber" ON "GLHist" ("GLAccountID", "GLYear", "GLPeriod", "Source", "TransType", "JVNumber");
CREATE INDEX "GLHist_GLAccountID" ON "GLHist" ("GLAccountID");
CREATE TABLE IF NOT EXISTS "GLAccnt" (
  "GLAccountID" INTEGER PRIMARY KEY CONSTRAINT "range:GLAccnt.GLAccountID" CHECK ("GLAccountID" BETWEEN -2147483648 AND 2147483647),
  "GLAccount" TEXT CONSTRAINT "len:GLAccnt.GLAccount:10" CHECK (length("GLAccount") <= 10),
  "AccountName" TEXT CONSTRAINT "len:GLAccnt.AccountName:50" CHECK (length("AccountName") <= 50),
  "Notes" TEXT,
  "AccountType" INTEGER CONSTRAINT "range:GLAccnt.AccountType" CHECK ("AccountType" BETWEEN -32768 AND 32767),
  "Suspended" INTEGER CONSTRAINT "bool:GLAccnt.Suspended" CHECK ("Suspended" IN (0, 1))
);
CREATE UNIQUE INDEX "GLAccnt_GLAccount" ON "GLAccnt" ("GLAccount");
CREATE INDEX "GLAccnt_AccountName1" ON "GLAccnt" ("AccountName" COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS "FStmtLAc" (
  "StmtID" INTEGER NOT NULL CONSTRAINT "range:FStmtLAc.StmtID" CHECK ("StmtID" BETWEEN -2147483648 AND 2147483647),
  "Seq" INTEGER NOT NULL CONSTRAINT "range:FStmtLAc.Seq" CHECK ("Seq" BETWEEN -2147483648 AND 2147483647),
  "AccountFrom" TEXT NOT NULL CONSTRAINT "len:FStmtLAc.AccountFrom:10" CHECK (length("AccountFrom") <= 10),
  "AccountTo" TEXT CONSTRAINT "len:FStmtLAc.AccountTo:10" CHECK (length("AccountTo") <= 10),
  PRIMARY KEY ("StmtID", "Seq", "AccountFrom")
);
CREATE TABLE IF NOT EXISTS "FStmtLTo" (
  "StmtID" INTEGER NOT NULL CONSTRAINT "range:FStmtLTo.StmtID" CHECK ("StmtID" BETWEEN -2147483648 AND 2147483647),
  "Seq" INTEGER NOT NULL CONSTRAINT "range:FStmtLTo.Seq" CHECK ("Seq" BETWEEN -2147483648 AND 2147483647),
  "TotalLineSeq" INTEGER CONSTRAINT "range:FStmtLTo.TotalLineSeq" CHECK ("TotalLineSeq" BETWEEN -2147483648 AND 2147483647),
  "SeqEntered" INTEGER PRIMARY KEY AUTOINCREMENT
);
CREATE UNIQUE INDEX "FStmtLTo_StmtIDSeqSeqEntered" ON "FStmtLTo" ("StmtID", "Seq", "SeqEntered");
CREATE INDEX "FStmtLTo_StmtIDTotalLineSeq" ON "FStmtLTo" ("StmtID", "TotalLineSeq");
CREATE TABLE IF NOT EXISTS "FStmtLin" (
  "StmtID" INTEGER NOT NULL CONSTRAINT "range:FStmtLin.StmtID" CHECK ("StmtID" BETWEEN -2147483648 AND 2147483647),
  "Seq" INTEGER NOT NULL CONSTRAINT "range:FStmtLin.Seq" CHECK ("Seq" BETWEEN -2147483648 AND 2147483647),
  "LineNo" INTEGER CONSTRAINT "range:FStmtLin.LineNo" CHECK ("LineNo" BETWEEN -2147483648 AND 2147483647),
  "LineHeading" TEXT CONSTRAINT "len:FStmtLin.LineHeading:40" CHECK (length("LineHeading") <= 40),
  "LineType" TEXT CONSTRAINT "len:FStmtLin.LineType:7" CHECK (length("LineType") <= 7),
  PRIMARY KEY ("StmtID", "Seq")
);
CREATE INDEX "FStmtLin_LineNo" ON "FStmtLin" ("StmtID", "LineNo");
CREATE TABLE IF NOT EXISTS "FStmt" (
  "StmtID" INTEGER PRIMARY KEY CONSTRAINT "range:FStmt.StmtID" CHECK ("StmtID" BETWEEN -2147483648 AND 2147483647),
  "StmtTitle" TEXT CONSTRAINT "len:FStmt.StmtTitle:40" CHECK (length("StmtTitle") <= 40),
  "ColumnFormat" TEXT CONSTRAINT "len:FStmt.ColumnFormat:40" CHECK (length("ColumnFormat") <= 40)
);
CREATE INDEX "FStmt_StmtTitle" ON "FStmt" ("StmtTitle" COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS "FStmtCtl" (
  "NextStmtID" INTEGER CONSTRAINT "range:FStmtCtl.NextStmtID" CHECK ("NextStmtID" BETWEEN -2147483648 AND 2147483647)
);
CREATE TABLE IF NOT EXISTS "Employee" (
  "EmployeeID" INTEGER PRIMARY KEY CONSTRAINT "range:Employee.EmployeeID" CHECK ("EmployeeID" BETWEEN -2147483648 AND 2147483647),
  "EmployeeName" TEXT CONSTRAINT "len:Employee.EmployeeName:30" CHECK (length("EmployeeName") <= 30),
  "JobTitle" TEXT CONSTRAINT "len:Employee.JobTitle:40" CHECK (length("JobTitle") <= 40),
  "BusinessPhone" TEXT CONSTRAINT "len:Employee.BusinessPhone:20" CHECK (length("BusinessPhone") <= 20),
  "BusinessPhoneExt" TEXT CONSTRAINT "len:Employee.BusinessPhoneExt:10" CHECK (length("BusinessPhoneExt") <= 10),
  "BusinessPhone2" TEXT CONSTRAINT "len:Employee.BusinessPhone2:20" CHECK (length("BusinessPhone2") <= 20),
  "BusinessPhone2Ext" TEXT CONSTRAINT "len:Employee.BusinessPhone2Ext:10" CHECK (length("BusinessPhone2Ext") <= 10),
  "HomePhone" TEXT CONSTRAINT "len:Employee.HomePhone:20" CHECK (length("HomePhone") <= 20),
  "Fax" TEXT CONSTRAINT "len:Employee.Fax:20" CHECK (length("Fax") <= 20),
  "Cellular" TEXT CONSTRAINT "len:Employee.Cellular:20" CHECK (length("Cellular") <= 20),
  "Pager" TEXT CONSTRAINT "len:Employee.Pager:20" CHECK (length("Pager") <= 20),
  "EMail" TEXT CONSTRAINT "len:Employee.EMail:30" CHECK (length("EMail") <= 30),
  "Notes" TEXT
);
CREATE INDEX "Employee_EmployeeName1" ON "Employee" ("EmployeeName" COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS "TaskType" (
  "TaskTypeID" INTEGER PRIMARY KEY CONSTRAINT "range:TaskType.TaskTypeID" CHECK ("TaskTypeID" BETWEEN -2147483648 AND 2147483647),
  "TypeName" TEXT CONSTRAINT "len:TaskType.TypeName:40" CHECK (length("TypeName") <= 40),
  "Rate" INTEGER CONSTRAINT "money:TaskType.Rate" CHECK (typeof("Rate") IN ('integer', 'null')),
  "TaxCodes" TEXT CONSTRAINT "len:TaskType.TaxCodes:3" CHECK (length("TaxCodes") <= 3),
  "SalesGLAccountID" INTEGER CONSTRAINT "range:TaskType.SalesGLAccountID" CHECK ("SalesGLAccountID" BETWEEN -2147483648 AND 2147483647)
);
CREATE UNIQUE INDEX "TaskType_TypeName" ON "TaskType" ("TypeName");
CREATE INDEX "TaskType_TypeName1" ON "TaskType" ("TypeName" COLLATE NOCASE);
CREATE TABLE IF NOT EXISTS "Task" (
  "JobID" INTEGER NOT NULL CONSTRAINT "range:Task.JobID" CHECK ("JobID" BETWEEN -2147483648 AND 2147483647),
  "TaskID" INTEGER CONSTRAINT "range:Task.TaskID" CHECK ("TaskID" BETWEEN -2147483648 AND 2147483647),
  "LineNo" INTEGER NOT NULL CONSTRAINT "range:Task.LineNo" CHECK ("LineNo" BETWEEN -2147483648 AND 2147483647),
  "TaskName" TEXT CONSTRAINT "len:Task.TaskName:100" CHECK (length("TaskName") <= 100),
  "TaskTypeID" INTEGER CONSTRAINT "range:Task.TaskTypeID" CHECK ("TaskTypeID" BETWEEN -2147483648 AND 2147483647),
  "Notes" TEXT,
  "DueDate" TEXT CONSTRAINT "date:Task.DueDate" CHECK ("DueDate" IS NULL OR date("DueDate", '+0 days') IS "DueDate"),
  "Completed" INTEGER CONSTRAINT "bool:Task.Completed" CHECK ("Completed" IN (0, 1)),
  "EmployeeID" INTEGER CONSTRAINT "range:Task.EmployeeID" CHECK ("EmployeeID" BETWEEN -2147483648 AND 2147483647),
  "EstimatedHours" REAL,
  "RateOverride" INTEGER CONSTRAINT "money:Task.RateOverride" CHECK (typeof("RateOverride") IN ('integer', 'null')),
  PRIMARY KEY ("JobID", "LineNo")
);
CREATE INDEX "Task_TaskID" ON "Task" ("TaskID");
CREATE TABLE IF NOT EXISTS "Job" (
  "JobID" INTEGER PRIMARY KEY CONSTRAINT "range:Job.JobID" CHECK ("JobID" BETWEEN -2147483648 AND 2147483647),
  "JobName" TEXT CONSTRAINT "len:Job.JobName:80" CHECK (length("JobName") <= 80),
  "Notes" TEXT,
  "CustomerID" INTEGER CONSTRAINT "range:Job.CustomerID" CHECK ("CustomerID" BETWEEN -2147483648 AND 2147483647),
  "RequestedBy" TEXT CONSTRAINT "len:Job.RequestedBy:20" CHECK (length("RequestedBy") <= 20),
  "RequestedOn" TEXT CONSTRAINT "date:Job.RequestedOn" CHECK ("RequestedOn" IS NULL OR date("RequestedOn", '+0 days') IS "RequestedOn"),
  "DueDate" TEXT CONSTRAINT "date:Job.DueDate" CHECK ("DueDate" IS NULL OR date("DueDate", '+0 days') IS "DueDate"),
  "DueDateEntered" TEXT CONSTRAINT "len:Job.DueDateEntered:1" CHECK (length("DueDateEntered") <= 1),
  "Priority" INTEGER CONSTRAINT "range:Job.Priority" CHECK ("Priority" BETWEEN -32768 AND 32767),
  "Authorized" INTEGER CONSTRAINT "bool:Job.Authorized" CHECK ("Authorized" IN (0, 1)),
  "Completed" INTEGER CONSTRAINT "bool:Job.Completed" CHECK ("Completed" IN (0, 1)),
  "ProjectLeaderID" INTEGER CONSTRAINT "range:Job.ProjectLeaderID" CHECK ("ProjectLeaderID" BETWEEN -2147483648 AND 2147483647),
  "EstimatedPrice" INTEGER CONSTRAINT "money:Job.EstimatedPrice" CHECK (typeof("EstimatedPrice") IN ('integer', 'null')),
  "MaximumPrice" INTEGER CONSTRAINT "money:Job.MaximumPrice" CHECK (typeof("MaximumPrice") IN ('integer', 'null')),
  "FixedPrice" INTEGER CONSTRAINT "money:Job.FixedPrice" CHECK (typeof("FixedPrice") IN ('integer', 'null'))
);
CREATE INDEX "Job_PriorityDueDate" ON "Job" ("Priority", "DueDateEntered", "DueDate");
CREATE INDEX "Job_DueDatePriority" ON "Job" ("DueDateEntered", "DueDate", "Priority");
CREATE TABLE IF NOT EXISTS "JobCtl" (
  "NextJobID" INTEGER CONSTRAINT "range:JobCtl.NextJobID" CHECK ("NextJobID" BETWEEN -2147483648 AND 2147483647),
  "NextTaskID" INTEGER CONSTRAINT "range:JobCtl.NextTaskID" CHECK ("NextTaskID" BETWEEN -2147483648 AND 2147483647)
);
CREATE TABLE IF NOT EXISTS "TimeSht" (
  "TimeSheetID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "CustomerID" INTEGER CONSTRAINT "range:TimeSht.CustomerID" CHECK ("CustomerID" BETWEEN -2147483648 AND 2147483647),
  "JobID" INTEGER CONSTRAINT "range:TimeSht.JobID" CHECK ("JobID" BETWEEN -2147483648 AND 2147483647),
  "TaskID" INTEGER CONSTRAINT "range:TimeSht.TaskID" CHECK ("TaskID" BETWEEN -2147483648 AND 2147483647),
  "EmployeeID" INTEGER CONSTRAINT "range:TimeSht.EmployeeID" CHECK ("EmployeeID" BETWEEN -2147483648 AND 2147483647),
  "WorkDate" TEXT CONSTRAINT "date:TimeSht.WorkDate" CHECK ("WorkDate" IS NULL OR date("WorkDate", '+0 days') IS "WorkDate"),
  "Hours" REAL,
  "Notes" TEXT,
  "InvoiceNo" TEXT CONSTRAINT "len:TimeSht.InvoiceNo:10" CHECK (length("InvoiceNo") <= 10)
);
CREATE INDEX "TimeSht_WorkDateIDDESC" ON "TimeSht" ("WorkDate" DESC, "TimeSheetID" DESC);
CREATE INDEX "TimeSht_WorkDateID" ON "TimeSht" ("WorkDate", "TimeSheetID");
CREATE INDEX "TimeSht_InvoiceNoWorkDate" ON "TimeSht" ("InvoiceNo", "WorkDate");
CREATE INDEX "TimeSht_TaskID" ON "TimeSht" ("TaskID");
CREATE TABLE IF NOT EXISTS "Users" (
  "UserName" TEXT NOT NULL CONSTRAINT "len:Users.UserName:30" CHECK (length("UserName") <= 30),
  "Password" TEXT CONSTRAINT "len:Users.Password:128" CHECK (length("Password") <= 128),
  "Security" INTEGER CONSTRAINT "bool:Users.Security" CHECK ("Security" IN (0, 1)),
  "YourCompany" INTEGER CONSTRAINT "bool:Users.YourCompany" CHECK ("YourCompany" IN (0, 1)),
  "Banks" INTEGER CONSTRAINT "bool:Users.Banks" CHECK ("Banks" IN (0, 1)),
  "BankBook" INTEGER CONSTRAINT "bool:Users.BankBook" CHECK ("BankBook" IN (0, 1)),
  "Currencies" INTEGER CONSTRAINT "bool:Users.Currencies" CHECK ("Currencies" IN (0, 1)),
  "PackRepair" INTEGER CONSTRAINT "bool:Users.PackRepair" CHECK ("PackRepair" IN (0, 1)),
  "Import" INTEGER CONSTRAINT "bool:Users.Import" CHECK ("Import" IN (0, 1)),
  "Vendors" INTEGER CONSTRAINT "bool:Users.Vendors" CHECK ("Vendors" IN (0, 1)),
  "APInvoices" INTEGER CONSTRAINT "bool:Users.APInvoices" CHECK ("APInvoices" IN (0, 1)),
  "APCheques" INTEGER CONSTRAINT "bool:Users.APCheques" CHECK ("APCheques" IN (0, 1)),
  "APReports" INTEGER CONSTRAINT "bool:Users.APReports" CHECK ("APReports" IN (0, 1)),
  "Customers" INTEGER CONSTRAINT "bool:Users.Customers" CHECK ("Customers" IN (0, 1)),
  "ARInvoices" INTEGER CONSTRAINT "bool:Users.ARInvoices" CHECK ("ARInvoices" IN (0, 1)),
  "ARPayments" INTEGER CONSTRAINT "bool:Users.ARPayments" CHECK ("ARPayments" IN (0, 1)),
  "Salesmen" INTEGER CONSTRAINT "bool:Users.Salesmen" CHECK ("Salesmen" IN (0, 1)),
  "CustomerTypes" INTEGER CONSTRAINT "bool:Users.CustomerTypes" CHECK ("CustomerTypes" IN (0, 1)),
  "Items" INTEGER CONSTRAINT "bool:Users.Items" CHECK ("Items" IN (0, 1)),
  "Taxes" INTEGER CONSTRAINT "bool:Users.Taxes" CHECK ("Taxes" IN (0, 1)),
  "ARReports" INTEGER CONSTRAINT "bool:Users.ARReports" CHECK ("ARReports" IN (0, 1)),
  "GLAccounts" INTEGER CONSTRAINT "bool:Users.GLAccounts" CHECK ("GLAccounts" IN (0, 1)),
  "JVs" INTEGER CONSTRAINT "bool:Users.JVs" CHECK ("JVs" IN (0, 1)),
  "GLBudget" INTEGER CONSTRAINT "bool:Users.GLBudget" CHECK ("GLBudget" IN (0, 1)),
  "GLBalances" INTEGER CONSTRAINT "bool:Users.GLBalances" CHECK ("GLBalances" IN (0, 1)),
  "GLHistory" INTEGER CONSTRAINT "bool:Users.GLHistory" CHECK ("GLHistory" IN (0, 1)),
  "GLReports" INTEGER CONSTRAINT "bool:Users.GLReports" CHECK ("GLReports" IN (0, 1)),
  "Jobs" INTEGER CONSTRAINT "bool:Users.Jobs" CHECK ("Jobs" IN (0, 1)),
  "TimeSheets" INTEGER CONSTRAINT "bool:Users.TimeSheets" CHECK ("TimeSheets" IN (0, 1)),
  "Employees" INTEGER CONSTRAINT "bool:Users.Employees" CHECK ("Employees" IN (0, 1)),
  "TaskTypes" INTEGER CONSTRAINT "bool:Users.TaskTypes" CHECK ("TaskTypes" IN (0, 1)),
  "TimeReports" INTEGER CONSTRAINT "bool:Users.TimeReports" CHECK ("TimeReports" IN (0, 1)),
  "ItemTypes" INTEGER CONSTRAINT "bool:Users.ItemTypes" CHECK ("ItemTypes" IN (0, 1)),
  PRIMARY KEY ("UserName")
);
